#pragma once

#include <stb_truetype.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Fenwold {

// A TrueType font file read whole and checked before the rasteriser sees it: stb_truetype
// trusts its input and reads past the end of an empty or cut-short file, so a file is kept
// only when it is a single font whose table directory and tables lie inside it. The font
// painters of the front end (the interface's SdfFont, the scene's FontAtlas) load through it.
//
//   TrueTypeFile file;
//   if (!file.Load(path, error)) { ...error names the file... }
//   stbtt_GetFontVMetrics(&file.info(), &ascent, &descent, &gap);
class TrueTypeFile {
public:
    TrueTypeFile() = default;
    // The font info points into the bytes, so a copy would point into another's.
    TrueTypeFile(const TrueTypeFile&) = delete;
    TrueTypeFile& operator=(const TrueTypeFile&) = delete;

    // Reads and checks `file`, replacing what was loaded; false, with `error` naming the file,
    // when it cannot be read or is not a whole font (nothing is then loaded).
    bool Load(const std::filesystem::path& file, std::string& error);
    bool loaded() const { return !_bytes.empty(); }

    // Only while loaded.
    const stbtt_fontinfo& info() const { return _info; }
    const unsigned char* bytes() const { return _bytes.data(); }

    // True when `bytes` hold one font whose tables all lie inside them.
    static bool LooksLikeAFont(const std::vector<unsigned char>& bytes);

private:
    std::vector<unsigned char> _bytes;
    stbtt_fontinfo _info{};
};

} // namespace Fenwold
