#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// A TTF font baked once into a one-channel coverage picture: the printable ASCII
// characters at `pixelHeight` pixels a line. Other characters show as '?'. No GL here, so
// any painter (the 3D scene's texts, the interface) can upload `pixels()` its own way.
//
//   FontAtlas font;
//   if (!font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48.0f, error)) ...
//   for (const FontAtlas::Glyph& g : font.Layout("Level 3")) { ...a quad per glyph... }
class FontAtlas {
public:
    // One glyph placed on a line: its rectangle in pixels from the pen's start on the
    // baseline, y down as in the font, and its place in the picture (uv 0..1, y down).
    struct Glyph {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    // The font at the standard place of Debian's fonts-dejavu-core.
    static const char* DefaultPath();

    // Reads and bakes the font; false, with `error` naming the file, when it cannot.
    bool Load(const std::filesystem::path& file, float pixelHeight, std::string& error);
    bool loaded() const { return !_pixels.empty(); }

    // The glyphs of one line of UTF-8 text, and the pen's advance over it (its width).
    std::vector<Glyph> Layout(std::string_view text, float* width = nullptr) const;
    float pixelHeight() const { return _pixelHeight; }
    // Distance from the baseline up to the top of the tallest letters, in pixels.
    float ascent() const { return _ascent; }

    int width() const { return _width; }
    int height() const { return _height; }
    // width × height coverage bytes, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    static constexpr int First = 32;
    static constexpr int Count = 95;
    struct Baked {
        std::uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };

    int _width = 512;
    int _height = 512;
    float _pixelHeight = 0.0f;
    float _ascent = 0.0f;
    std::vector<std::uint8_t> _pixels;
    std::vector<Baked> _chars;
};

} // namespace Fenwold
