#pragma once

#include "app/SimOptions.h"
#include "game/content/GameHost.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Fenwold {

// `fenwold sim`: boots the game scene headless and drives it from a script, one command
// a line (`frames N`, `wait S`, `until STATE [max S]`, `tap PATH`, `tap squad I`, `tap tower I`,
// `tap boost I`, `tap flyer`, `click X Y`, `press X Y`, `move X Y`, `release X Y`, `drag A B`,
// `view W H`, `pause`, `resume`, `state`, `save`, `quit`; `#` starts a comment). The frame length is a
// setting, so a run never reads the wall clock and the same seed and script give the same output.
//
//   SimRunner sim(options);
//   int code = sim.Boot(err);            // 0, or 2 for bad content / a bad folder
//   if (code == 0) code = sim.Run(script, out, err);
class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();

    // Checks the options, sets the data folder, seed and clocks, loads the content and the
    // interface layout, and boots the game through its host.
    int Boot(std::ostream& err);
    // Runs the script to its end or `quit`. A bad line prints "line N: message" on `err`
    // and returns 2; `firstLine` is the number of the script's next line (after a
    // recording's header).
    int Run(std::istream& script, std::ostream& out, std::ostream& err, long firstLine = 1);
    // The end of a run: the record written with its exit stamp; `code`, or 3 when a save
    // could not be written at any point of the run (said on `err`), unless `code` already
    // reports a failure.
    static int FinishSaving(int code, std::ostream& err);

    Scene& scene() { return _host->scene(); }
    // The booted game; only after a successful Boot.
    GameHost& host() { return *_host; }
    float frameDt() const { return _options.frameDt; }
    void RunFrames(long frames);
    // One script command, as `Run` would take it from a line; its message when it failed.
    // The built-in player makes its taps through this, as a person's script would.
    std::optional<std::string> Command(std::string_view line, std::ostream& out) {
        bool quit = false;
        return Execute(line, out, quit);
    }

private:
    // Runs one command; an error message when it failed.
    std::optional<std::string> Execute(std::string_view line, std::ostream& out, bool& quit);
    // Runs frames until `seconds` of game time have passed (to within half a frame).
    std::optional<std::string> Wait(double seconds);
    std::optional<std::string> Until(std::string_view state, double maxSeconds);
    // Taps the interface button a path names where a player would: at the centre of its
    // rectangle, through the interface's hit testing, in one frame.
    std::optional<std::string> Tap(std::string_view path);
    // `tap tower I` / `tap boost I`: a tap on the I-th tower of the stage or the I-th pick-up
    // the arena placed, straight down onto its collider, in one frame. A fallen tower or a
    // pick-up already tapped takes the tap as a player's would: nothing happens.
    std::optional<std::string> TapArena(std::string_view kind, std::string_view index);
    // `click X Y` (a press and release, then one frame) and `press`, `move`, `release X Y`
    // (queued for the next frame's input pass, as the window's mouse is): reference points
    // into the host's pointer route.
    void Pointer(std::string_view command, glm::vec2 point);
    // `drag A B`: presses on board cell A where it shows on screen, moves the pointer to cell B
    // over a few frames and releases there, as a finger would (one frame per step).
    std::optional<std::string> Drag(std::string_view from, std::string_view to);
    // `tap flyer`: a press and release where the flyer crossing the lobby shows now.
    std::optional<std::string> TapFlyer();
    // The screen pixel of a world point, or why a finger could not press there (out of view,
    // or under an interface element that catches taps).
    std::optional<glm::vec2> ScenePixel(const glm::vec3& world, const std::string& what,
                                        std::string& error) const;

    SimOptions _options;
    std::unique_ptr<GameHost> _host;
    // Between `pause` and `resume` (the window's Escape in a recording) no frame runs.
    bool _paused = false;
};

} // namespace Fenwold
