#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwold {

// A texture made at run time (a squad's ring): width × height pixels of RGBA, 8 bits per
// channel, row by row from the bottom row (y = 0) up, each row left (x = 0) to right.
// Pixels start transparent black.
//
//   auto ring = std::make_shared<Texture>("Ring", 128, 128);
//   ring->SetPixel(x, y, glm::vec4(1, 0, 0, 1));
//   ring->Apply();                       // the front end uploads it at its next draw
//   material.mainTexture = ring;
class Texture {
public:
    enum class FilterMode { Point, Bilinear, Trilinear };
    enum class WrapMode { Repeat, Clamp, Mirror };

    // Sizes from 0 to MaxSize pixels (0: an empty texture).
    static constexpr int MaxSize = 16384;

    Texture() = default;
    Texture(std::string textureName, int width, int height);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return _width; }
    int height() const { return _height; }

    // A pixel inside the texture; asserted, and ignored (or transparent black) outside it.
    void SetPixel(int x, int y, const glm::u8vec4& rgba);
    // Channels 0..1, clamped, rounded to the nearest 8-bit step.
    void SetPixel(int x, int y, const glm::vec4& color);
    glm::u8vec4 GetPixel(int x, int y) const;
    // Every pixel at once.
    void Fill(const glm::u8vec4& rgba);
    // width × height × 4 bytes, in the order above.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

    // Marks the pixels as ready to upload; each call counts up `version`, so a front end
    // uploads when the version differs from the one it has.
    void Apply() { ++_version; }
    std::uint64_t version() const { return _version; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 0;
};

} // namespace Fenwold
