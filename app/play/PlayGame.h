#pragma once

#include "app/RecordingHeader.h"
#include "app/play/Recorder.h"
#include "app/play/Replayer.h"
#include "game/content/GameHost.h"
#include "platform/desktop/FrontEndGame.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Fenwold {

// The booted game as the desktop front end drives it. The mouse goes in through the host's
// pointer route as a point of the reference view in whole units, as a script's `click`,
// `press`, `move` and `release` write it, so a click in the window and the same point in a
// script take the same road (interface, then the camera ray to a squad, a tower, a
// pick-up, the lobby's board).
//
// Recording (StartRecording, or F9 with a restart given): every game frame is the run's own
// frame length, whatever the display does, and the recorder writes each input and frame.
// F9 again stops it. A recording always starts from a freshly started game on the save as it
// is in the data folder: F9 restarts the game there first (a level in progress starts over).
//
// Replaying (StartReplay): the script drives the game a frame at a time and the mouse is
// ignored; Space pauses it, + and - change its speed (a quarter to eight frames a frame).
// When the script ends the player plays on.
class PlayGame : public FrontEndGame {
public:
    // Restarts the game for a recording: fills `header` with what it starts from and returns
    // the new host, or nullptr when the game could not start again.
    using Restart = std::function<GameHost*(RecordingHeader& header)>;

    explicit PlayGame(GameHost& host) : _host(&host) {}

    Scene& scene() override { return _host->scene(); }
    InterfaceService& interface() override { return _host->interface(); }
    void RunFrame(float realDeltaTime) override;
    void Pointer(PointerEvent::Type type, glm::vec2 pixel) override;
    void Wheel(glm::vec2 pixel, float notches) override;
    void KeyDown(Key key) override;
    void Paused(bool paused) override;
    bool recording() const override { return _recorder && _recorder->open(); }
    std::string status() const override;
    std::optional<glm::ivec2> TakeWindowSize() override;
    // The lobby waiting for the player, with no flyer crossing it and no replay driving it.
    bool Still() const override;

    // A window pixel as the reference point the game is given for it.
    glm::vec2 ReferencePoint(glm::vec2 pixel) const;

    // Records the game from now into `file`; `header` says what it started from (read
    // before the host booted). False with a one-line `error`.
    bool StartRecording(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
    void StopRecording();
    const Recorder* recorder() const { return _recorder.get(); }
    // F9: where its recordings go (`fenwold-YYYYMMDD-HHMMSS.sim`) and how the game restarts.
    void AllowRecording(std::filesystem::path folder, Restart restart);

    void StartReplay(std::unique_ptr<Replayer> replayer);
    Replayer* replayer() const { return _replayer.get(); }
    bool replaying() const { return _replayer && !_replayer->ended(); }
    // Game frames of the replay (or plain frames once it ended) without drawing.
    void RunReplayFrames(long count);

private:
    void StepReplay();
    glm::ivec2 View() const;

    GameHost* _host;
    std::unique_ptr<Recorder> _recorder;
    std::filesystem::path _recordFolder;
    Restart _restart;
    std::unique_ptr<Replayer> _replayer;
    bool _replayPaused = false;
    int _speedStep = 2;
    float _speedCredit = 0.0f;
    std::optional<glm::ivec2> _askedSize;
};

} // namespace Fenwold
