/*
 * Drives the current host in one of three modes: plain play, recording or replaying. Pointer and
 * wheel input is turned into one whole-unit reference point, which goes to the recorder, if there
 * is one, and then to the host's pointer route. Plain play follows the display's time, while
 * recording and replaying count whole frames. A replay shuts out pointer and wheel until its
 * script ends. Starting a recording with F9 swaps the host, so a host pointer must not be kept
 * across it.
 */
#include "app/play/PlayGame.h"

#include "game/army/Pterodactyl.h"
#include "game/core/GameManagerStatics.h"

#include <array>
#include <cmath>
#include <ctime>
#include <iostream>

namespace Fenwold {

namespace {

// Replay frames per displayed frame. Powers of two add up exactly in a float, and the starting
// step, 2, picks 1.0.
constexpr std::array<float, 6> Speeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f};

// `fenwold-YYYYMMDD-HHMMSS.sim` in `folder`, with a number added when that is taken.
std::filesystem::path NewRecordingIn(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / (std::string("fenwold-") + stamp + ".sim");
    std::error_code ec;
    // The first clash gives an ending of -2, the next -3; the bound keeps the loop finite. With
    // the error code, a failed lookup counts as not taken instead of throwing.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
        file = folder / (std::string("fenwold-") + stamp + "-" + std::to_string(n) + ".sim");
    }
    return file;
}

} // namespace

glm::vec2 PlayGame::ReferencePoint(glm::vec2 pixel) const {
    // Rounded, then clamped to the view's edge: an x of -12.6 becomes -13 and then 0.
    const glm::vec2 point = glm::round(_host->route().ToReference(pixel));
    return glm::clamp(point, glm::vec2(0.0f), PointerRoute::ReferenceSize);
}

bool PlayGame::Still() const {
    // The scene is searched only when the two cheaper checks have passed.
    return !replaying() && GameManagerStatics::State == GameState::READY_TO_PLAY &&
           !_host->scene().FindObjectOfType<Pterodactyl>();
}

glm::ivec2 PlayGame::View() const {
    return glm::ivec2(glm::round(_host->route().viewPixels()));
}

void PlayGame::Pointer(PointerEvent::Type type, glm::vec2 pixel) {
    if (replaying()) {
        return;
    }
    const glm::vec2 point = ReferencePoint(pixel);
    if (_recorder) {
        _recorder->Pointer(type, point);
    }
    switch (type) {
    case PointerEvent::Type::Down:
        _host->route().Press(point);
        break;
    case PointerEvent::Type::Move:
        _host->route().Move(point);
        break;
    case PointerEvent::Type::Up:
        _host->route().Release(point);
        break;
    }
}

void PlayGame::Wheel(glm::vec2 pixel, float notches) {
    if (replaying() || notches == 0.0f) {
        return;
    }
    const glm::vec2 point = ReferencePoint(pixel);
    if (_recorder) {
        _recorder->Wheel(point, int(std::lround(notches)));
    }
    _host->route().Wheel(point, notches);
}

void PlayGame::RunFrame(float realDeltaTime) {
    if (replaying()) {
        StepReplay();
        return;
    }
    if (recording()) {
        // The run's own frame length, so the replay's frames are the frames played.
        _recorder->BeforeFrame(View());
        _host->SetView(View());
        _host->RunFrames(1);
        return;
    }
    _host->runtime().RunFrame(realDeltaTime);
}

void PlayGame::StepReplay() {
    if (_replayPaused) {
        return;
    }
    // At 0.25 the fourth call brings the credit to 1 and steps one frame; at 8 a single call steps
    // eight.
    _speedCredit += Speeds[std::size_t(_speedStep)];
    _host->SetView(View());
    while (_speedCredit >= 1.0f) {
        _speedCredit -= 1.0f;
        if (!_replayer->StepFrame()) {
            // The script is done: the player plays on from here.
            _speedCredit = 0.0f;
            _host->RunFrames(1);
            break;
        }
    }
    // Held until TakeWindowSize collects it; a newer request replaces it, and no request leaves it
    // alone.
    if (const std::optional<glm::ivec2> view = _replayer->TakeView()) {
        _askedSize = view;
    }
}

// Pause and speed play no part here: each count is one script frame, or a plain one when no script
// frame is left.
void PlayGame::RunReplayFrames(long count) {
    _host->SetView(View());
    for (long i = 0; i < count; ++i) {
        if (!_replayer || !_replayer->StepFrame()) {
            _host->RunFrames(1);
        }
    }
}

void PlayGame::KeyDown(Key key) {
    if (key == Key::F9) {
        if (recording()) {
            StopRecording();
            return;
        }
        if (!_restart || replaying()) {
            return;
        }
        RecordingHeader header;
        GameHost* host = _restart(header);
        if (!host) {
            return;
        }
        // Must precede StartRecording, whose View() reads this host's route. If the file then
        // fails to open, the fresh game simply goes on unrecorded.
        _host = host;
        std::string error;
        if (!StartRecording(NewRecordingIn(_recordFolder), header, error)) {
            std::cerr << error << '\n';
        }
        return;
    }
    if (!replaying()) {
        return;
    }
    if (key == Key::Space) {
        _replayPaused = !_replayPaused;
    } else if (key == Key::Plus) {
        // Both ends hold: plus at 8 stays at 8, minus at 0.25 stays at 0.25.
        _speedStep = std::min(_speedStep + 1, int(Speeds.size()) - 1);
    } else if (key == Key::Minus) {
        _speedStep = std::max(_speedStep - 1, 0);
    }
}

// Only noted in the recording; a replay's own pause is a separate flag.
void PlayGame::Paused(bool paused) {
    if (_recorder) {
        _recorder->Paused(paused);
    }
}

std::string PlayGame::status() const {
    if (!_replayer || recording()) {
        return {};
    }
    // The ended replayer is kept, so its result stays on show.
    if (_replayer->ended()) {
        return _replayer->code() == 0 ? "Replay done: play on" : "Replay stopped at a bad line";
    }
    if (_replayPaused) {
        return "Replay paused (Space)";
    }
    const float speed = Speeds[std::size_t(_speedStep)];
    char text[48] = {};
    std::snprintf(text, sizeof text, "Replay x%g (+/-, Space)", double(speed));
    return text;
}

std::optional<glm::ivec2> PlayGame::TakeWindowSize() {
    return std::exchange(_askedSize, std::nullopt);
}

bool PlayGame::StartRecording(const std::filesystem::path& file, const RecordingHeader& header,
                              std::string& error) {
    // Opened in a local first, so a failure leaves the current recorder in place.
    auto recorder = std::make_unique<Recorder>();
    if (!recorder->Open(file, header, View(), error)) {
        return false;
    }
    _recorder = std::move(recorder);
    std::cerr << "fenwold play: recording into " << file.string() << " (F9 stops)\n";
    return true;
}

void PlayGame::StopRecording() {
    if (!_recorder) {
        return;
    }
    _recorder->Close();
    std::cerr << "fenwold play: recorded " << _recorder->frames() << " frames into "
              << _recorder->file().string() << '\n';
    // Last, since the message above still reads the recorder's frame count and file.
    _recorder.reset();
}

// Until this has supplied a restart, F9 cannot start a recording.
void PlayGame::AllowRecording(std::filesystem::path folder, Restart restart) {
    _recordFolder = std::move(folder);
    _restart = std::move(restart);
}

void PlayGame::StartReplay(std::unique_ptr<Replayer> replayer) {
    _replayer = std::move(replayer);
}

} // namespace Fenwold
