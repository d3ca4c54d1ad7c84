/*
 * Splits script lines into words and turns those words into bounded values for the commands.
 * ReadLine takes a line from the stream, Words cuts it into views, and the method for the command
 * then checks the word count, the number format and the range in that order. Bad input comes back
 * as a Checked with no value and a message, not as an exception. Nothing is kept between calls,
 * but the words, and the state name Until returns, point into the caller's line, which must stay
 * alive and unchanged while they are used.
 */
#include "app/ScriptReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

namespace Fenwold {

namespace {

// The whole word has to be the number: "12x" stops before its end and is refused, and so is "2.5"
// when T is an integer. from_chars also refuses an empty word, a leading plus sign and a value too
// large for T.
template <class T> std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Streams write six significant digits by default, so 3600 stays "3600" but 1000000 would come out
// as "1e+06". The frame limit is therefore written with std::to_string in the messages.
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
    // from_chars accepts "inf" and "nan" for a double. NaN would pass both range comparisons, as
    // each is false for it, so the isfinite test has to be there.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > ScriptReader::MaxSeconds) {
        return {std::nullopt, std::string(command) + ": expected seconds from 0 to " +
                                  Format(ScriptReader::MaxSeconds) + " " + usage};
    }
    // The frame length decides whether a time within MaxSeconds is still too long: 3600 s at 1/60
    // s a frame is about 216000 frames and passes, while at 0.001 s it is 3.6 million and is
    // refused.
    if (*seconds / double(frameDt) > double(ScriptReader::MaxFrames)) {
        return {std::nullopt, std::string(command) + ": " + Format(*seconds) + " s would take more than " +
                                  std::to_string(ScriptReader::MaxFrames) + " frames of " + Format(frameDt) +
                                  " s"};
    }
    return {seconds, {}};
}

} // namespace

std::vector<std::string_view> ScriptReader::Words(std::string_view line) {
    // The comment starts at the first `#` even inside a word, so "frames 5#x" gives "frames" and
    // "5".
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // isspace is undefined for negative values other than EOF, hence the cast for bytes above
        // 127. A carriage return counts as white space, so lines ending in CR LF give the same
        // words.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) {
            ++j;
        }
        // After trailing white space `i` and `j` both stand at the end, and no empty word may be
        // added.
        if (j > i) {
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

ScriptReader::Checked<ScriptReader::ViewPoint>
ScriptReader::Point(const std::vector<std::string_view>& words) {
    // The first word names the command in the messages, which lets click, press, move, release and
    // wheel share this method.
    const std::string command(words.empty() ? std::string_view("click") : words[0]);
    const std::string usage = " (" + command + " X Y: X from 0 to " + Format(ReferenceWidth) +
                              ", Y from 0 to " + Format(ReferenceHeight) +
                              ", in the reference view from its top-left corner)";
    if (words.size() != 3) {
        return {std::nullopt, command + ": expected a point" + usage};
    }
    const std::optional<double> x = Number<double>(words[1]);
    const std::optional<double> y = Number<double>(words[2]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
        return {std::nullopt, command + ": expected two numbers" + usage};
    }
    // Both edges belong to the view, so 0 and 1080 are valid for X. The test is made on the
    // doubles, before they are narrowed to float.
    if (*x < 0.0 || *x > ReferenceWidth || *y < 0.0 || *y > ReferenceHeight) {
        return {std::nullopt,
                command + ": " + Format(*x) + " " + Format(*y) + " is outside the view" + usage};
    }
    return {ViewPoint{float(*x), float(*y)}, {}};
}

ScriptReader::Checked<ScriptReader::WheelTurn>
ScriptReader::Wheel(const std::vector<std::string_view>& words) {
    const std::string usage = " (wheel X Y N: a point of the reference view and N whole notches from " +
                              std::to_string(-MaxWheelNotches) + " to " + std::to_string(MaxWheelNotches) +
                              ", positive toward the end of a list)";
    if (words.size() != 4) {
        return {std::nullopt, "wheel: expected a point and a count of notches" + usage};
    }
    // Only the first three words are passed on, because Point insists on exactly three. Its
    // message already begins with "wheel".
    const Checked<ViewPoint> point = Point({words[0], words[1], words[2]});
    if (!point.value) {
        return {std::nullopt, point.error};
    }
    const std::optional<int> notches = Number<int>(words[3]);
    if (!notches || *notches < -MaxWheelNotches || *notches > MaxWheelNotches) {
        return {std::nullopt, "wheel: expected a whole number of notches" + usage};
    }
    return {WheelTurn{*point.value, *notches}, {}};
}

ScriptReader::Checked<ScriptReader::ViewSize> ScriptReader::View(const std::vector<std::string_view>& words) {
    // The word count is tested before any word is indexed; a wrong count leaves both values empty
    // and ends in the same message as a bad number.
    const std::optional<int> width = words.size() == 3 ? Number<int>(words[1]) : std::nullopt;
    const std::optional<int> height = words.size() == 3 ? Number<int>(words[2]) : std::nullopt;
    if (!width || !height || *width < MinViewPixels || *height < MinViewPixels || *width > MaxViewPixels ||
        *height > MaxViewPixels) {
        return {std::nullopt, "view: expected the view's width and height in pixels, each from " +
                                  std::to_string(MinViewPixels) + " to " + std::to_string(MaxViewPixels) +
                                  " (view W H)"};
    }
    return {ViewSize{*width, *height}, {}};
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
    // Only the two-word form and the four-word form with "max" third are accepted, so "until STATE
    // max" is an error. Without a "max" part, maxSeconds keeps its default of 600.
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

bool ScriptReader::ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // With noskipws set, the sentry leaves leading white space and blank lines in place; skipping
    // them would throw off a caller's line count. It also fails once an earlier call has reached
    // the end of the stream.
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
        // The line feed is tested first, so a line of exactly 4096 bytes is accepted and byte 4097
        // triggers the refusal. The result is false as at the end of the script, so callers must
        // look at `tooLong` to tell the two apart.
        if (line.size() == MaxLineLength) {
            tooLong = true;
            return false;
        }
        line += std::streambuf::traits_type::to_char_type(c);
    }
}

} // namespace Fenwold
