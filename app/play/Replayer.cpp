/*
 * Plays a script one frame at a time. StepFrame calls Feed, which reads and runs lines until one
 * leaves frames in _pending, then runs a single frame of them. An end of input, a `quit` or a bad
 * line sets _ended, after which no further line is read.
 */
#include "app/play/Replayer.h"

#include "app/ScriptReader.h"
#include "app/SimRunner.h"
#include "app/TerminalText.h"

#include <istream>
#include <ostream>

namespace Fenwold {

// Starts one below firstLine because Feed adds one before a line is used in a message.
Replayer::Replayer(SimRunner& sim, std::unique_ptr<std::istream> script, long firstLine, std::ostream& out,
                   std::ostream& err)
    : _sim(sim), _script(std::move(script)), _line(firstLine - 1), _out(out), _err(err) {}

Replayer::~Replayer() = default;

// Hands the size over once and clears it; of several `view` lines since the last call, the last
// wins.
std::optional<glm::ivec2> Replayer::TakeView() {
    return std::exchange(_view, std::nullopt);
}

// Reads nothing while frames are pending, so repeated calls between frames are harmless. After
// `frames 3`, three StepFrame calls use up the count and the fourth reads on.
bool Replayer::Feed() {
    std::string line;
    while (_pending == 0 && !_ended) {
        bool tooLong = false;
        // An overlong line does not count as the end, so it is numbered and reported below.
        if (!ScriptReader::ReadLine(*_script, line, tooLong) && !tooLong) {
            _ended = true;
            break;
        }
        ++_line;
        std::optional<std::string> error;
        const std::vector<std::string_view> words = ScriptReader::Words(line);
        const std::string_view command = words.empty() ? std::string_view() : words[0];
        if (tooLong) {
            error = "longer than " + std::to_string(ScriptReader::MaxLineLength) + " characters";
        } else if (command == "frames") {
            const ScriptReader::Checked<long> n = ScriptReader::Frames(words);
            if (n.value) {
                _pending = *n.value;
            } else {
                error = n.error;
            }
        } else if (command == "click") {
            // Its press and release now, its frame next.
            const ScriptReader::Checked<ScriptReader::ViewPoint> point = ScriptReader::Point(words);
            if (point.value) {
                _sim.host().route().Click({point.value->x, point.value->y});
                _pending = 1;
            } else {
                error = point.error;
            }
        } else if (command == "view") {
            const ScriptReader::Checked<ScriptReader::ViewSize> size = ScriptReader::View(words);
            if (size.value) {
                _view = glm::ivec2(size.value->width, size.value->height);
            } else {
                error = size.error;
            }
        } else if (command == "pause" || command == "resume") {
            // The window stood still there; nothing of the game ran.
        } else if (command == "quit") {
            _ended = true;
        } else if (!words.empty()) {
            error = _sim.Command(line, _out);
        }
        if (error) {
            _err << "line " << _line << ": " << TerminalText::Escape(*error) << '\n';
            _code = 2;
            _ended = true;
        }
    }
    return _pending > 0;
}

bool Replayer::StepFrame() {
    if (!Feed()) {
        return false;
    }
    --_pending;
    // Frames that a command runs inside Feed are not counted here.
    ++_frames;
    _sim.RunFrames(1);
    return true;
}

} // namespace Fenwold
