/*
 * Bakes the printable ASCII characters of a font into one coverage picture at load time and later
 * places them on a line as quads. Load checks the file's table bounds before stb parses it and
 * writes the members only once baking has succeeded, so a failed Load keeps the font held before.
 * Layout works from the baked rectangles alone, which is why the file's bytes are not kept.
 */
#include "platform/desktop/scene3d/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace Fenwold {

namespace {

// Makes no bounds check: the caller must ensure that at + bytes lies inside d. The bytes 00 01 00
// 00 give 0x00010000.
std::uint32_t BigEndian(const std::vector<unsigned char>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | d[at + std::size_t(i)];
    }
    return v;
}

// stb_truetype trusts its input: a file is handed to it only when it is a single font
// whose table directory lies inside the file and whose tables do too.
bool LooksLikeAFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) {
        return false;
    }
    const std::uint32_t tag = BigEndian(d, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        return false;
    }
    const std::size_t tables = BigEndian(d, 4, 2);
    // A 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes. Passing
    // this check keeps the loop's reads inside the file.
    if (tables == 0 || 12 + 16 * tables > d.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        // 64-bit values keep the sum below from wrapping: in 32 bits, 0xFFFFFFFF + 2 would come
        // out as 1 and pass the check.
        const std::uint64_t offset = BigEndian(d, entry + 8, 4);
        const std::uint64_t length = BigEndian(d, entry + 12, 4);
        if (offset + length > d.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

const char* FontAtlas::DefaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontAtlas::Load(const std::filesystem::path& file, float pixelHeight, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        data.clear();
    }
    stbtt_fontinfo info{};
    if (!LooksLikeAFont(data) || stbtt_InitFont(&info, data.data(), 0) == 0) {
        error = file.string() + ": not a readable TrueType font";
        return false;
    }
    std::vector<stbtt_bakedchar> baked(Count);
    std::vector<std::uint8_t> pixels(std::size_t(_width) * std::size_t(_height));
    // A negative result counts the characters that fitted: the line height is too big.
    if (stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, pixels.data(), _width, _height, First, Count,
                             baked.data()) <= 0) {
        error =
            file.string() + ": the font does not fit its picture at " + std::to_string(pixelHeight) + " px";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = float(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight);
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
    // Without a baked font _chars is empty, and the lookup below would read out of range.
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
        // Bytes 32 to 126 have a baked entry; others take that of '?', at 63 - 32 = 31. A
        // character encoded as C3 A9 shows one '?' for C3, and A9 is skipped above.
        const int code = byte >= First && byte < First + Count ? int(byte) : int('?');
        const Baked& c = _chars[std::size_t(code - First)];
        if (code != ' ') {
            Glyph g;
            g.min = {pen + c.xoff, c.yoff};
            g.max = {pen + c.xoff + float(c.x1 - c.x0), c.yoff + float(c.y1 - c.y0)};
            g.uvMin = {float(c.x0) / float(_width), float(c.y0) / float(_height)};
            g.uvMax = {float(c.x1) / float(_width), float(c.y1) / float(_height)};
            glyphs.push_back(g);
        }
        // A space adds no quad but still moves the pen, so it counts in the width.
        pen += c.xadvance;
    }
    if (width) {
        *width = pen;
    }
    return glyphs;
}

} // namespace Fenwold
