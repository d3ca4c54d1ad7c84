/*
 * Lays out text as glyph quads and keeps the distance-field atlas they sample. Layout decodes the
 * UTF-8 and asks Get for each code point; Get rasterises a glyph through stb_truetype the first
 * time and remembers the result. Metrics stay in base pixels and are scaled to the wanted line
 * height during layout, so one atlas serves any size. Load comes first, and the atlas is uploaded
 * after layout, when TakeChanged reports new glyphs.
 */
#include "platform/desktop/SdfFont.h"

#include "platform/desktop/scene3d/TrueTypeFile.h"

#include <algorithm>

namespace Fenwold {

struct SdfFont::Info {
    TrueTypeFile file;
};

SdfFont::SdfFont() : _info(std::make_unique<Info>()), _atlas(std::size_t(AtlasSize) * AtlasSize, 0) {}

// Defined here because unique_ptr can destroy Info only where the type is complete.
SdfFont::~SdfFont() = default;

bool SdfFont::Load(const std::filesystem::path& file, std::string& error) {
    if (!_info->file.Load(file, error)) {
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&_info->file.info(), &ascent, &descent, &gap);
    _scale = stbtt_ScaleForPixelHeight(&_info->file.info(), float(BasePixels));
    _ascent = float(ascent) * _scale;
    // The descent is negative below the baseline, so subtracting adds it: ascent 1600 and descent
    // −400 give a scale of 48 / 2000 = 0.024 and a line height of 48.
    _lineHeight = float(ascent - descent) * _scale;
    // Cached indices and atlas rectangles belong to the previous font.
    _glyphs.clear();
    std::fill(_atlas.begin(), _atlas.end(), std::uint8_t(0));
    _shelfX = _shelfY = _shelfHeight = 0;
    return true;
}

const SdfFont::Glyph& SdfFont::Get(char32_t codepoint) {
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    if (!_info->file.loaded()) {
        // A blank with no advance; Load clears the cache, so it does not outlive a later
        // successful load.
        return _glyphs[codepoint] = glyph;
    }
    glyph.index = stbtt_FindGlyphIndex(&_info->file.info(), int(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->file.info(), glyph.index, &advance, &bearing);
    glyph.advance = float(advance) * _scale;
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // The value falls by 128 / 6 ≈ 21.3 per pixel, reaching 0 at Padding pixels outside the edge.
    // A glyph without an outline, such as a space, yields null and keeps only its advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(&_info->file.info(), _scale, glyph.index, Padding, 128,
                                           128.0f / float(Padding), &w, &h, &xoff, &yoff);
    if (sdf) {
        // Shelf packing; a full atlas draws further new glyphs as blanks rather than failing.
        if (_shelfX + w + 1 > AtlasSize) {
            // With the shelf at 990, a glyph 40 wide needs 1031 columns and opens a new shelf. The
            // spare pixel keeps linear filtering from picking up a neighbour.
            _shelfX = 0;
            _shelfY += _shelfHeight + 1;
            _shelfHeight = 0;
        }
        if (_shelfY + h <= AtlasSize && w <= AtlasSize) {
            for (int row = 0; row < h; ++row) {
                std::copy_n(sdf + row * w, w,
                            _atlas.begin() + std::ptrdiff_t(_shelfY + row) * AtlasSize + _shelfX);
            }
            glyph.offset = {float(xoff), float(yoff)};
            glyph.size = {float(w), float(h)};
            glyph.uvMin = glm::vec2(float(_shelfX), float(_shelfY)) / float(AtlasSize);
            glyph.uvMax = glm::vec2(float(_shelfX + w), float(_shelfY + h)) / float(AtlasSize);
            _shelfX += w + 1;
            _shelfHeight = std::max(_shelfHeight, h);
            _changed = true;
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Blanks are remembered too, so a glyph that did not fit is not rasterised again.
    return _glyphs[codepoint] = glyph;
}

std::vector<SdfFont::Placed> SdfFont::Layout(std::string_view utf8, float pixels, float* width) {
    std::vector<Placed> placed;
    const float k = pixels / _lineHeight;
    float pen = 0.0f;
    int previous = -1;
    for (char32_t c : DecodeUtf8(utf8)) {
        const Glyph& g = Get(c);
        if (previous >= 0 && _info->file.loaded()) {
            pen += float(stbtt_GetGlyphKernAdvance(&_info->file.info(), previous, g.index)) * _scale * k;
        }
        if (g.size.x > 0.0f) {
            Placed p;
            // Offsets run down and the line runs up, hence the sign: offset −30 and height 40 at k
            // = 1 span −10 to 30.
            p.min = {pen + g.offset.x * k, -(g.offset.y + g.size.y) * k};
            p.max = {p.min.x + g.size.x * k, -g.offset.y * k};
            // The atlas's rows go down: its first row is the glyph's top.
            p.uvMin = {g.uvMin.x, g.uvMax.y};
            p.uvMax = {g.uvMax.x, g.uvMin.y};
            placed.push_back(p);
        }
        pen += g.advance * k;
        previous = g.index;
    }
    if (width) {
        *width = pen;
    }
    return placed;
}

float SdfFont::Ascent(float pixels) const {
    return _ascent * pixels / _lineHeight;
}

bool SdfFont::TakeChanged() {
    const bool changed = _changed;
    _changed = false;
    return changed;
}

std::u32string SdfFont::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + std::size_t(k) >= utf8.size() ||
                (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: C3 A9 gives 3, then 3 · 64 + 0x29 = 0xE9.
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
        }
        if (!ok || c > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so C3 41 reads as U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

} // namespace Fenwold
