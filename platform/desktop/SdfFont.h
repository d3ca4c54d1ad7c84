#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Fenwold {

// A TrueType font for the interface, drawn from signed-distance glyphs: each glyph is
// rasterised once, at BasePixels, into one single-channel atlas, and any size is drawn
// from it with a smooth edge. Glyphs are added when first asked for, so any character the
// font holds can be shown; one the font lacks is drawn as the font's missing-glyph box.
//
//   SdfFont font;
//   if (!font.Load(path, error)) { ... }
//   for (const SdfFont::Placed& g : font.Layout("Coins 30", 64.0f)) { ...a quad per glyph... }
//   if (font.TakeChanged()) { ...upload font.atlas()... }
class SdfFont {
public:
    static constexpr int BasePixels = 48;
    // Distance field reach around each glyph, in base pixels.
    static constexpr int Padding = 6;
    static constexpr int AtlasSize = 1024;

    SdfFont();
    ~SdfFont();
    SdfFont(const SdfFont&) = delete;
    SdfFont& operator=(const SdfFont&) = delete;

    // Reads the font file; false with `error` naming the file when it cannot be used.
    bool Load(const std::filesystem::path& file, std::string& error);

    // A glyph placed on a line: its quad in pixels relative to the start of the line's
    // baseline (y up) and its rectangle in the atlas (0..1).
    struct Placed {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    // One line of UTF-8 text at a line height of `pixels`; `width` gets its advance.
    std::vector<Placed> Layout(std::string_view utf8, float pixels, float* width = nullptr);
    // The baseline's distance below the top of a line, for a line height of `pixels`.
    float Ascent(float pixels) const;

    // The atlas, AtlasSize × AtlasSize, one byte per pixel (distance: 128 on the edge).
    const std::vector<std::uint8_t>& atlas() const { return _atlas; }
    // True once after glyphs were added since the last call.
    bool TakeChanged();
    std::size_t glyphCount() const { return _glyphs.size(); }

    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    struct Glyph {
        glm::vec2 offset{0.0f}; // top-left of the bitmap from the pen, base pixels, y down
        glm::vec2 size{0.0f};   // base pixels
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f; // base pixels
        int index = 0;        // the font's glyph index
    };
    const Glyph& Get(char32_t codepoint);

    struct Info;
    std::unique_ptr<Info> _info;
    std::vector<std::uint8_t> _atlas;
    std::unordered_map<char32_t, Glyph> _glyphs;
    float _scale = 1.0f;      // font units to base pixels
    float _ascent = 0.0f;     // base pixels
    float _lineHeight = 1.0f; // ascent − descent, base pixels
    // The shelf the next glyph goes on.
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _changed = false;
};

} // namespace Fenwold
