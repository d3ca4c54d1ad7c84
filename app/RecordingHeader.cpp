/*
 * Writes and parses the block of comment lines at the head of a recording. Text puts out one "#
 * key: value" line per field, and From reads them back from a stream, leaving it at the script's
 * first line after the header. Escape and Unescape are the matching pair that keeps a whole file
 * on one line. Parse failures are not thrown: they come back as a message in the result, whose
 * header is then only partly filled.
 */
#include "app/RecordingHeader.h"

#include "app/ScriptReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <sstream>

namespace Fenwold {

namespace {

// Nine significant digits are enough for any float to read back as exactly the same value, so a
// replay steps by the same amounts: 1/60 is written as 0.0166666675.
std::string Float(float value) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "key: value" of a header line (after "# "); false for a plain comment.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    if (line.rfind("# ", 0) != 0) {
        return false;
    }
    // The first ": " ends the key, so a value may hold more of them: "# save: {"a": 1}" gives the
    // key "save" and the value "{"a": 1}". A key with a space in it, as in "# note to self: x",
    // marks a plain comment.
    const std::size_t colon = line.find(": ", 2);
    if (colon == std::string::npos) {
        return false;
    }
    key = line.substr(2, colon - 2);
    value = line.substr(colon + 2);
    return key.find(' ') == std::string::npos;
}

std::optional<float> Seconds(const std::string& text) {
    float value = 0.0f;
    // The whole text must be consumed, so "0.02s" fails. The range test is written as a negation
    // so that NaN, which from_chars accepts, is refused as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The bounds of --frame-dt and --fixed-dt.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.001f && value <= 1.0f)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string RecordingHeader::Escape(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Compared as unsigned, so the bytes of UTF-8 text from 0x80 up are copied unchanged and
        // not taken for control bytes. A line feed becomes \x0a, which is what keeps the value on
        // one line.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            char code[5] = {};
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

// Reverses Escape, and also takes upper-case hex digits. A backslash that starts neither form, or
// is cut off by the end of the text, fails the whole value.
std::optional<std::string> RecordingHeader::Unescape(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            // For \x0a this is 0 * 16 + 10 = 10, a line feed. The loop's own increment steps over
            // the backslash, and the 3 added below skips the x and both digits.
            bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::string RecordingHeader::Text() const {
    std::ostringstream text;
    text << Magic << '\n';
    text << "# version: " << version << '\n';
    text << "# content: " << content << '\n';
    text << "# seed: " << seed << '\n';
    text << "# clock: " << clock << '\n';
    text << "# frame-dt: " << Float(frameDt) << '\n';
    text << "# fixed-dt: " << Float(fixedDt) << '\n';
    text << "# save: " << (save ? Escape(*save) : "none") << '\n';
    text << "# backup: " << (backup ? Escape(*backup) : "none") << '\n';
    return text.str();
}

// The first line decides: if it is not Magic, only that line is consumed and the rest is left for
// the script reader. Otherwise every leading '#' line is consumed, even after an error. Unknown
// keys are ignored, and a repeated key overwrites the earlier value. Version and content are
// stored without being compared to anything.
RecordingHeaderRead RecordingHeader::From(std::istream& in) {
    RecordingHeaderRead read;
    // Indexed like Required below; the numbers passed to mark must follow the same order. A
    // missing backup line is allowed, so it has no slot.
    bool seen[7] = {};
    static constexpr const char* Required[7] = {"version",  "content",  "seed", "clock",
                                                "frame-dt", "fixed-dt", "save"};
    std::string line;
    while (in.peek() == '#') {
        line.clear();
        bool tooLong = false;
        for (int c = in.get(); c != EOF && c != '\n'; c = in.get()) {
            if (line.size() >= MaxLineLength) {
                // The rest of an overlong line is still read but dropped, so memory stays bounded
                // and the next read starts on a new line.
                tooLong = true;
                continue;
            }
            line += static_cast<char>(c);
        }
        // Accepts CR LF line ends. A carriage return inside a saved file is not lost here, since
        // Escape wrote it as \x0d.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ++read.lines;
        const std::string at = "line " + std::to_string(read.lines) + ": ";
        if (read.lines == 1) {
            read.recording = line == Magic;
            if (!read.recording) {
                // A script's own first comment, read as the runner would have read it.
                if (line.size() > ScriptReader::MaxLineLength || tooLong) {
                    read.error =
                        at + "longer than " + std::to_string(ScriptReader::MaxLineLength) + " characters";
                }
                break;
            }
            continue;
        }
        // After the first error the lines are only counted, so that message is kept.
        if (!read.recording || !read.error.empty()) {
            continue;
        }
        if (tooLong) {
            read.error = at + "longer than " + std::to_string(MaxLineLength) + " characters";
            continue;
        }
        std::string key;
        std::string value;
        if (!KeyValue(line, key, value)) {
            continue;
        }
        RecordingHeader& h = read.header;
        const auto mark = [&](int index) { seen[index] = true; };
        if (key == "version") {
            h.version = value;
            h.versionLine = read.lines;
            mark(0);
        } else if (key == "content") {
            h.content = value;
            h.contentLine = read.lines;
            mark(1);
        } else if (key == "seed") {
            std::uint32_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // A sign, trailing text or a number past 32 bits, such as 4294967296, is refused.
            if (ec != std::errc() || end != value.data() + value.size()) {
                read.error = at + "seed: expected a whole number from 0 to 4294967295";
                continue;
            }
            h.seed = seed;
            mark(2);
        } else if (key == "clock") {
            h.clock = value;
            mark(3);
        } else if (key == "frame-dt" || key == "fixed-dt") {
            const std::optional<float> seconds = Seconds(value);
            if (!seconds) {
                read.error = at + key + ": expected seconds from 0.001 to 1";
                continue;
            }
            (key == "frame-dt" ? h.frameDt : h.fixedDt) = *seconds;
            mark(key == "frame-dt" ? 4 : 5);
        } else if (key == "save" || key == "backup") {
            std::optional<std::string> bytes;
            if (value != "none") {
                bytes = Unescape(value);
                if (!bytes) {
                    read.error = at + key + ": a backslash that is not \\\\ or \\xNN";
                    continue;
                }
            }
            (key == "save" ? h.save : h.backup) = std::move(bytes);
            if (key == "save") {
                mark(6);
            }
        }
    }
    if (read.recording && read.error.empty()) {
        for (int i = 0; i < 7; ++i) {
            if (!seen[i]) {
                read.error = "line " + std::to_string(read.lines) + ": the recording's header has no " +
                             Required[i] + " line";
                break;
            }
        }
    }
    return read;
}

} // namespace Fenwold
