/*
 * Reads a font file whole and hands it to stb_truetype only once its table directory passes a
 * bounds check. Load clears the old font first, then fills _bytes and _info together or leaves
 * both reset, so an empty _bytes means that nothing is loaded.
 */
#include "platform/desktop/scene3d/TrueTypeFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace Fenwold {

namespace {

// Does no bounds check, so callers compare sizes first. Bytes 01 02 with a count of 2 give 0x0102.
std::uint32_t BigEndian(const std::vector<unsigned char>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | d[at + std::size_t(i)];
    }
    return v;
}

} // namespace

bool TrueTypeFile::LooksLikeAFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) {
        return false;
    }
    const std::uint32_t tag = BigEndian(d, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        return false;
    }
    const std::size_t tables = BigEndian(d, 4, 2);
    // The directory must fit before its entries are read: 2 tables need 12 + 32 = 44 bytes.
    if (tables == 0 || 12 + 16 * tables > d.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        // Summed in 64 bits: in 32, 0xFFFFFFFF + 2 would wrap to 1 and pass.
        const std::uint64_t offset = BigEndian(d, entry + 8, 4);
        const std::uint64_t length = BigEndian(d, entry + 12, 4);
        if (offset + length > d.size()) {
            return false;
        }
    }
    return true;
}

bool TrueTypeFile::Load(const std::filesystem::path& file, std::string& error) {
    _bytes.clear();
    _info = stbtt_fontinfo{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the font (install fonts-dejavu-core)";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": cannot read the font";
        return false;
    }
    // A single font starts at offset 0: LooksLikeAFont refuses collections.
    if (LooksLikeAFont(bytes)) {
        // Moved before the init, since _info points into this buffer.
        _bytes = std::move(bytes);
        if (stbtt_InitFont(&_info, _bytes.data(), 0) == 0) {
            _bytes.clear();
            _info = stbtt_fontinfo{};
        }
    }
    if (_bytes.empty()) {
        error = file.string() + ": not a TrueType font, or cut short";
        return false;
    }
    return true;
}

} // namespace Fenwold
