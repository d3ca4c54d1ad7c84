#pragma once

#include <glm/glm.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Fenwold {

class SimRunner;

// Plays a script (a recording, most often) in the window a game frame at a time, so the
// window can show each frame: `frames N` becomes N frames, `click X Y` its press, release
// and frame, `press`/`move`/`release X Y` go to the host's pointer route as the script
// runner sends them, `view W H` asks the window for that size, `pause` and `resume` mark
// where the window stood still. Any other line runs as the script runner runs it, with its
// frames at once (`tap`, `wait`, `state` printing on `out`, …).
//
//   Replayer replay(sim, std::move(file), firstLine, std::cout, std::cerr);
//   while (replay.StepFrame()) { ...draw... }
//   int code = replay.code();   // 0, or 2 after "line N: message" on err
class Replayer {
public:
    Replayer(SimRunner& sim, std::unique_ptr<std::istream> script, long firstLine, std::ostream& out,
             std::ostream& err);
    ~Replayer();

    // Runs the script's next game frame. False once the script has ended or failed; then
    // nothing more runs.
    bool StepFrame();
    bool ended() const { return _ended; }
    int code() const { return _code; }
    // Game frames run so far.
    long frames() const { return _frames; }
    // Runs the lines that need no frame before the next one that does (a `state` after the
    // last frame shown).
    void RunLinesToNextFrame() { Feed(); }
    // A size the script asked the view to take since the last call.
    std::optional<glm::ivec2> TakeView();

private:
    // Runs lines until one leaves frames to run; false at the end.
    bool Feed();

    SimRunner& _sim;
    std::unique_ptr<std::istream> _script;
    long _line = 0;
    std::ostream& _out;
    std::ostream& _err;
    long _pending = 0;
    long _frames = 0;
    bool _ended = false;
    int _code = 0;
    std::optional<glm::ivec2> _view;
};

} // namespace Fenwold
