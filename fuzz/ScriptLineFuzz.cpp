/*
 * Reads the input as a script, line by line, and checks the script reader against the raw bytes. A
 * running offset ties each returned line to its place in the input. The line is then split into
 * words, and the frames, wait and until commands are parsed and held to their limits. When reading
 * stops, the offset has to agree with the reason, a line over the limit or the end of the input.
 */
#include "fuzz/ScriptLineFuzz.h"

#include "app/ScriptReader.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace Fenwold {

namespace {

// One second is 1000 frames at the first length, 60 at the second and 1 at the last, so the limit
// on frames is tried at very different times.
constexpr float FrameLengths[] = {0.001f, 1.0f / 60.0f, 1.0f};

std::optional<std::string> CheckSeconds(double seconds, float frameDt, std::string_view what) {
    // The test for a finite number is needed: NaN compares false with every bound and would pass
    // the rest.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > ScriptReader::MaxSeconds ||
        seconds / double(frameDt) > double(ScriptReader::MaxFrames)) {
        return std::string(what) + " accepted " + std::to_string(seconds) + " s at frames of " +
               std::to_string(frameDt) + " s";
    }
    return std::nullopt;
}

std::optional<std::string> CheckLine(std::string_view line) {
    const std::vector<std::string_view> words = ScriptReader::Words(line);
    const std::size_t comment = line.find('#');
    for (const std::string_view word : words) {
        if (word.empty() || word.data() < line.data() ||
            word.data() + word.size() > line.data() + line.size()) {
            return "a word outside its line";
        }
        // In "wait 2 # x" the mark is at 7 and the word "2" ends at 6, so it passes. Without a
        // mark, comment is npos, the largest size, and no word reaches past it.
        if (std::size_t(word.data() - line.data()) + word.size() > comment) {
            return "a word from the comment";
        }
        for (const char c : word) {
            // isspace is undefined for negative values, which a plain char above 127 can have.
            if (std::isspace(static_cast<unsigned char>(c))) {
                return "a word with white space in it";
            }
        }
    }
    if (words.empty()) {
        return std::nullopt;
    }
    if (words[0] == "frames") {
        const ScriptReader::Checked<long> frames = ScriptReader::Frames(words);
        // Exactly one of value and error has to be set; the two sides are equal when both are set
        // or neither is.
        if (frames.value.has_value() == !frames.error.empty()) {
            return "frames: a value and an error, or neither";
        }
        if (frames.value && (*frames.value < 0 || *frames.value > ScriptReader::MaxFrames)) {
            return "frames accepted " + std::to_string(*frames.value);
        }
    }
    // Only wait and until depend on the frame length, so frames is checked once, outside this
    // loop.
    for (const float frameDt : FrameLengths) {
        if (words[0] == "wait") {
            const ScriptReader::Checked<double> wait = ScriptReader::Wait(words, frameDt);
            if (wait.value.has_value() == !wait.error.empty()) {
                return "wait: a value and an error, or neither";
            }
            if (wait.value) {
                if (auto failure = CheckSeconds(*wait.value, frameDt, "wait")) {
                    return failure;
                }
            }
        } else if (words[0] == "until") {
            const ScriptReader::Checked<ScriptReader::UntilCommand> until =
                ScriptReader::Until(words, frameDt);
            if (until.value.has_value() == !until.error.empty()) {
                return "until: a value and an error, or neither";
            }
            if (until.value) {
                // The second word is read only after Until has accepted the line, which relies on
                // it refusing "until" alone.
                if (until.value->state != words[1]) {
                    return "until: the state is not the line's second word";
                }
                if (auto failure = CheckSeconds(until.value->maxSeconds, frameDt, "until")) {
                    return failure;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ScriptLineFuzz::Check(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    std::string line;
    bool tooLong = false;
    // What the lines read so far stand for in the input: each line and its line feed.
    std::size_t at = 0;
    while (ScriptReader::ReadLine(in, line, tooLong)) {
        if (line.size() > ScriptReader::MaxLineLength) {
            return "a line of " + std::to_string(line.size()) + " bytes";
        }
        // For "a\nb" the first line matches at 0 and the offset moves to 1, then past the line
        // feed to 2, where "b" has to start.
        if (bytes.substr(at, line.size()) != line) {
            return "a line that is not the input's text at byte " + std::to_string(at);
        }
        at += line.size();
        if (at < bytes.size()) {
            if (bytes[at] != '\n') {
                return "a line that ends before its line feed at byte " + std::to_string(at);
            }
            ++at;
        }
        if (auto failure = CheckLine(line)) {
            return failure;
        }
    }
    if (tooLong) {
        // A line of exactly the limit has its line feed at index MaxLineLength, inside the span
        // searched here, so it may not be called too long.
        if (bytes.size() - at <= ScriptReader::MaxLineLength ||
            bytes.substr(at, ScriptReader::MaxLineLength + 1).find('\n') != std::string_view::npos) {
            return "a line called too long at byte " + std::to_string(at);
        }
    } else if (at != bytes.size() && !(at + 1 == bytes.size() && bytes[at] == '\n')) {
        // One line feed left as the last byte is accepted, as an empty last line; anything more
        // left over ends here.
        return "the script ended at byte " + std::to_string(at) + " of " + std::to_string(bytes.size());
    }
    return std::nullopt;
}

} // namespace Fenwold
