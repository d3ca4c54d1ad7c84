#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Fenwold {

struct RecordingHeaderRead;

// The comment lines a recording (`fenwold play --record FILE.sim`) starts with: what the game
// was started from, so `fenwold sim --script FILE.sim` starts the same way.
//
//   # fenwold recording
//   # version: 0.1.0
//   # content: 0123456789abcdef
//   # seed: 1
//   # clock: 2026-12-01T10:00:00
//   # frame-dt: 0.0166666675
//   # fixed-dt: 0.0199999996
//   # save: {"levelNumber":1,...}        (or: none)
//   # backup: none                        (save.json.bak, or: none)
//
// The files are kept byte for byte on their line: a backslash is written `\\` and every
// control byte `\xNN`. To the script runner they are comments.
struct RecordingHeader {
    static constexpr const char* Magic = "# fenwold recording";
    // The longest header line read (a save record is a few kilobytes).
    static constexpr std::size_t MaxLineLength = 4 * 1024 * 1024;

    std::string version;
    std::string content;
    std::uint32_t seed = 1;
    std::string clock;
    float frameDt = 1.0f / 60.0f;
    float fixedDt = 0.02f;
    std::optional<std::string> save;
    std::optional<std::string> backup;
    // The line of each checked field, for messages.
    long versionLine = 0;
    long contentLine = 0;

    // The header's lines, each ending in a line feed.
    std::string Text() const;

    // Reads the leading lines of `in` that start with '#', and stops before the first that
    // does not.
    static RecordingHeaderRead From(std::istream& in);

    // A file's bytes as a header value, and back (nothing for a bad escape).
    static std::string Escape(const std::string& bytes);
    static std::optional<std::string> Unescape(const std::string& text);
};

// What RecordingHeader::From found.
struct RecordingHeaderRead {
    // False for a script that is not a recording (its leading comments were read).
    bool recording = false;
    RecordingHeader header;
    // The leading comment lines read, so the script's next line is number lines + 1.
    long lines = 0;
    // "line N: message" for a header that does not parse; empty when it does.
    std::string error;
};

} // namespace Fenwold
