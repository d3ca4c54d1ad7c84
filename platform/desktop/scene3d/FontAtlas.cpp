/*
 * Bakes the printable ASCII range of a font file into one coverage picture and lays out lines of
 * text as quads that point into it. Load fills the glyph table, the metrics and the picture;
 * Layout then walks the bytes of a text with a pen and reads that table. Both share the picture's
 * size, since Layout divides by it to get texture coordinates.
 */
#include "platform/desktop/scene3d/FontAtlas.h"

#include "platform/desktop/scene3d/TrueTypeFile.h"

namespace Fenwold {

const char* FontAtlas::DefaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontAtlas::Load(const std::filesystem::path& file, float pixelHeight, std::string& error) {
    TrueTypeFile font;
    if (!font.Load(file, error)) {
        return false;
    }
    std::vector<stbtt_bakedchar> baked(Count);
    std::vector<std::uint8_t> pixels(std::size_t(_width) * std::size_t(_height));
    // A negative result counts the characters that fitted: the line height is too big.
    if (stbtt_BakeFontBitmap(font.bytes(), 0, pixelHeight, pixels.data(), _width, _height, First, Count,
                             baked.data()) <= 0) {
        error =
            file.string() + ": the font does not fit its picture at " + std::to_string(pixelHeight) + " px";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info(), &ascent, &descent, &gap);
    // Both failure returns come before the first member is set, so a failed load keeps the earlier
    // font.
    _ascent = float(ascent) * stbtt_ScaleForPixelHeight(&font.info(), pixelHeight);
    _pixelHeight = pixelHeight;
    _chars.clear();
    for (const stbtt_bakedchar& c : baked) {
        _chars.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
    }
    _pixels = std::move(pixels);
    return true;
}

std::vector<FontAtlas::Glyph> FontAtlas::Layout(std::string_view text, float* width) const {
    std::vector<Glyph> glyphs;
    float pen = 0.0f;
    if (!loaded()) {
        if (width) {
            *width = 0.0f;
        }
        return glyphs;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // the rest of a multi-byte character: its lead byte stood for it
        }
        // Codes 32 to 126 have a glyph. An é comes as 0xC3 0xA9: the lead byte gives one '?', the
        // second is skipped above.
        const int code = byte >= First && byte < First + Count ? int(byte) : int('?');
        const Baked& c = _chars[std::size_t(code - First)];
        // A space has no quad but still moves the pen.
        if (code != ' ') {
            Glyph g;
            g.min = {pen + c.xoff, c.yoff};
            g.max = {pen + c.xoff + float(c.x1 - c.x0), c.yoff + float(c.y1 - c.y0)};
            g.uvMin = {float(c.x0) / float(_width), float(c.y0) / float(_height)};
            g.uvMax = {float(c.x1) / float(_width), float(c.y1) / float(_height)};
            glyphs.push_back(g);
        }
        pen += c.xadvance;
    }
    if (width) {
        *width = pen;
    }
    return glyphs;
}

} // namespace Fenwold
