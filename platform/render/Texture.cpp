/*
 * Stores an image as one flat byte array, four bytes per pixel, and keeps every access inside it.
 * Colours given as floats are turned into bytes and then take the same path as byte colours.
 * Writing pixels leaves the version alone; only Apply raises it, so a batch of writes can be
 * published once.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Fenwold {

Texture::Texture(std::string textureName, int width, int height) : name(std::move(textureName)) {
    // Where asserts are compiled out, the clamps below still apply: a width of -5 becomes 0.
    assert(width >= 0 && height >= 0 && width <= MaxSize && height <= MaxSize &&
           "Texture: size out of range");
    _width = std::clamp(width, 0, MaxSize);
    _height = std::clamp(height, 0, MaxSize);
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
}

void Texture::SetPixel(int x, int y, const glm::u8vec4& rgba) {
    assert(Inside(x, y) && "Texture::SetPixel: pixel outside the texture");
    if (!Inside(x, y)) {
        return;
    }
    const std::size_t at = Offset(x, y);
    for (int c = 0; c < 4; ++c) {
        _pixels[at + static_cast<std::size_t>(c)] = rgba[c];
    }
}

void Texture::SetPixel(int x, int y, const glm::vec4& color) {
    glm::u8vec4 rgba{0};
    for (int c = 0; c < 4; ++c) {
        // NaN is caught first because clamp would let it through to lround. A channel of 0.5 gives
        // 127.5, stored as 128.
        const float v = std::isnan(color[c]) ? 0.0f : std::clamp(color[c], 0.0f, 1.0f);
        rgba[c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
    SetPixel(x, y, rgba);
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    assert(Inside(x, y) && "Texture::GetPixel: pixel outside the texture");
    if (!Inside(x, y)) {
        return glm::u8vec4{0};
    }
    const std::size_t at = Offset(x, y);
    return {_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]};
}

void Texture::Fill(const glm::u8vec4& rgba) {
    for (std::size_t at = 0; at < _pixels.size(); at += 4) {
        for (int c = 0; c < 4; ++c) {
            _pixels[at + static_cast<std::size_t>(c)] = rgba[c];
        }
    }
}

} // namespace Fenwold
