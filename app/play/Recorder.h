#pragma once

#include "app/RecordingHeader.h"
#include "platform/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Fenwold {

// Writes a game as it is played in the window into a script `fenwold sim` replays: the
// header, then the pointer as `press`/`move`/`release X Y` (a press and release in one frame
// as `click X Y`, which is that frame), the mouse wheel as `wheel X Y N`, the view's size as `view W H` when
// it changes, the window's pause as `pause`/`resume`, and `frames N` between them.
//
//   Recorder recorder;
//   if (!recorder.Open(file, header, error)) ...
//   recorder.Pointer(type, point);      // as the window takes the mouse
//   recorder.BeforeFrame(viewPixels);   // before each game frame
//
// Every line reaches the file as it is written, and the open `frames N` line is rewritten
// in place at each frame (its count padded to a fixed width), so a crash or a kill keeps the
// recording up to the last frame that began. A pointer event waits in memory only until the
// frame that takes it begins.
class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates (or replaces) `file` and writes the header and the view's size now (the size
    // the pointer's next events are taken in); false with a one-line `error`.
    bool Open(const std::filesystem::path& file, const RecordingHeader& header, glm::ivec2 view,
              std::string& error);
    // Stops: what is held is written and the file closed.
    void Close();
    bool open() const { return _fd >= 0; }
    // True once a write failed (the recording then stopped).
    bool failed() const { return _failed; }
    const std::filesystem::path& file() const { return _file; }
    long frames() const { return _frames; }

    // A pointer event at a reference point, as the game was given it.
    void Pointer(PointerEvent::Type type, glm::vec2 point);
    // Whole notches of the mouse wheel over a reference point.
    void Wheel(glm::vec2 point, int notches);
    // The window's pause began or ended.
    void Paused(bool paused);
    // A game frame begins in a view of this size.
    void BeforeFrame(glm::ivec2 view);

private:
    void WriteHeld();
    void Line(const std::string& text);
    void CountFrame();
    bool Write(const std::string& text);
    bool WriteAt(off_t at, const std::string& text);

    int _fd = -1;
    std::filesystem::path _file;
    bool _failed = false;
    off_t _end = 0;
    // The `frames N` line still counting, and its count.
    off_t _framesLine = -1;
    long _framesCount = 0;
    long _frames = 0;
    std::vector<std::pair<PointerEvent::Type, glm::vec2>> _held;
    // `wheel` lines for the next frame (the game takes them after its pointer events).
    std::vector<std::string> _heldWheels;
    std::optional<glm::ivec2> _view;
};

} // namespace Fenwold
