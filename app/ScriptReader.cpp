#include "app/ScriptReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

namespace Fenwold {

namespace {

template <class T> std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Format(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Seconds from 0 to MaxSeconds that `frameDt`-long frames cover in at most MaxFrames frames;
// `usage` ends the message ("(wait S)").
ScriptReader::Checked<double> Seconds(std::string_view command, std::string_view word, float frameDt,
                                      const std::string& usage) {
    const std::optional<double> seconds = Number<double>(word);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > ScriptReader::MaxSeconds) {
        return {std::nullopt, std::string(command) + ": expected seconds from 0 to " +
                                  Format(ScriptReader::MaxSeconds) + " " + usage};
    }
    if (*seconds / double(frameDt) > double(ScriptReader::MaxFrames)) {
        return {std::nullopt, std::string(command) + ": " + Format(*seconds) + " s would take more than " +
                                  std::to_string(ScriptReader::MaxFrames) + " frames of " + Format(frameDt) +
                                  " s"};
    }
    return {seconds, {}};
}

// Length of the UTF-8 character starting at `text[i]`, or 0 when the bytes there are not
// one (a stray continuation byte, a cut-off or over-long sequence, a C1 control).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0xA0; // below U+00A0 are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    unsigned int code = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::vector<std::string_view> ScriptReader::Words(std::string_view line) {
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) {
            ++j;
        }
        if (j > i) {
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

ScriptReader::Checked<long> ScriptReader::Frames(const std::vector<std::string_view>& words) {
    const std::optional<long> count = words.size() == 2 ? Number<long>(words[1]) : std::nullopt;
    if (!count || *count < 0 || *count > MaxFrames) {
        return {std::nullopt,
                "frames: expected a count of frames from 0 to " + std::to_string(MaxFrames) + " (frames N)"};
    }
    return {count, {}};
}

ScriptReader::Checked<double> ScriptReader::Wait(const std::vector<std::string_view>& words, float frameDt) {
    if (words.size() != 2) {
        return {std::nullopt, "wait: expected seconds of game time (wait S)"};
    }
    return Seconds("wait", words[1], frameDt, "(wait S)");
}

ScriptReader::Checked<ScriptReader::UntilCommand>
ScriptReader::Until(const std::vector<std::string_view>& words, float frameDt) {
    UntilCommand until;
    if (words.size() == 4 && words[2] == "max") {
        const Checked<double> seconds = Seconds("until", words[3], frameDt, "after max (until STATE max S)");
        if (!seconds.value) {
            return {std::nullopt, seconds.error};
        }
        until.maxSeconds = *seconds.value;
    } else if (words.size() != 2) {
        return {std::nullopt, "until: expected a state (until STATE [max S])"};
    }
    until.state = words[1];
    return {until, {}};
}

std::string ScriptReader::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            escaped += char(c);
            ++i;
            continue;
        }
        if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            escaped.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default: {
            constexpr char Hex[] = "0123456789abcdef";
            escaped += "\\x";
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        }
        }
        ++i;
    }
    return escaped;
}

bool ScriptReader::ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::istream::sentry ready(in, /*noskipws=*/true);
    if (!ready) {
        return false;
    }
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const std::streambuf::int_type c = buffer.sbumpc();
        if (c == std::streambuf::traits_type::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without its line feed is still a line.
            return !line.empty();
        }
        if (c == '\n') {
            return true;
        }
        if (line.size() == MaxLineLength) {
            tooLong = true;
            return false;
        }
        line += std::streambuf::traits_type::to_char_type(c);
    }
}

} // namespace Fenwold
