/*
 * Turns window input and frames into script lines appended to a file. Pointer and wheel events are
 * held in memory until BeforeFrame, Paused or Close writes them, ahead of the frame or pause that
 * follows. Line ends the running frame count, while CountFrame rewrites it in place or starts a
 * new one. A failed write closes the descriptor, and input is then ignored until Open succeeds
 * again.
 */
#include "app/play/Recorder.h"

#include "app/ScriptReader.h"
#include "app/TerminalText.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>

namespace Fenwold {

namespace {

// Room for any count a `frames` line takes.
constexpr int CountWidth = 7;

// Pads with spaces so that a rewrite covers the old count exactly and the newline after it stays
// put: 12 becomes "12" and five spaces.
std::string Count(long frames) {
    std::string text = std::to_string(frames);
    text.resize(CountWidth, ' ');
    return text;
}

std::string Words(const char* command, glm::vec2 point) {
    return std::string(command) + " " + std::to_string(std::lround(point.x)) + " " +
           std::to_string(std::lround(point.y));
}

const char* CommandOf(PointerEvent::Type type) {
    switch (type) {
    case PointerEvent::Type::Down:
        return "press";
    case PointerEvent::Type::Move:
        return "move";
    case PointerEvent::Type::Up:
        return "release";
    }
    return "move";
}

} // namespace

Recorder::~Recorder() {
    Close();
}

// Closes an earlier recording first, which writes what it still held, before the offsets and
// counters restart for the new file.
bool Recorder::Open(const std::filesystem::path& file, const RecordingHeader& header, glm::ivec2 view,
                    std::string& error) {
    Close();
    _fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        error = TerminalText::Escape(file.string()) + ": cannot write the recording (" +
                std::strerror(errno) + ")";
        return false;
    }
    _file = file;
    _failed = false;
    _end = 0;
    _framesLine = -1;
    _framesCount = 0;
    _frames = 0;
    _held.clear();
    _heldWheels.clear();
    _view.reset();
    if (!Write(header.Text() + "# replay: fenwold sim --script " + file.filename().string() +
               "   or   fenwold play --replay " + file.filename().string() + "\n")) {
        error = TerminalText::Escape(file.string()) + ": cannot write the recording";
        return false;
    }
    _view = view;
    Line("view " + std::to_string(view.x) + " " + std::to_string(view.y));
    return open();
}

void Recorder::Close() {
    if (_fd < 0) {
        return;
    }
    WriteHeld();
    ::close(_fd);
    _fd = -1;
}

bool Recorder::Write(const std::string& text) {
    if (!WriteAt(_end, text)) {
        return false;
    }
    _end += off_t(text.size());
    return true;
}

// Leaves _end alone, so CountFrame can use it on text already in the file. After a short write the
// loop goes on: with 4 of 10 bytes done, the next call writes 6 at `at` + 4.
bool Recorder::WriteAt(off_t at, const std::string& text) {
    if (_fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(_fd, text.data() + done, text.size() - done, at + off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A full disk or a vanished folder: the game goes on unrecorded.
            std::cerr << "fenwold play: the recording " << TerminalText::Escape(_file.string())
                      << " stopped: " << std::strerror(errno) << '\n';
            _failed = true;
            ::close(_fd);
            // Makes open() false and a later Close return at once, so the descriptor is not closed
            // twice.
            _fd = -1;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

void Recorder::Line(const std::string& text) {
    _framesLine = -1;
    Write(text + "\n");
}

void Recorder::WriteHeld() {
    for (const auto& [type, point] : _held) {
        Line(Words(CommandOf(type), point));
    }
    _held.clear();
    for (const std::string& wheel : _heldWheels) {
        Line(wheel);
    }
    _heldWheels.clear();
}

// Three frames with no line between them append `frames 1`, then overwrite the number with 2 and
// 3. Once the count is at MaxFrames, the next frame starts a new line.
void Recorder::CountFrame() {
    ++_frames;
    if (_framesLine >= 0 && _framesCount < ScriptReader::MaxFrames) {
        ++_framesCount;
        WriteAt(_framesLine + off_t(std::strlen("frames ")), Count(_framesCount));
        return;
    }
    _framesLine = _end;
    _framesCount = 1;
    Write("frames " + Count(_framesCount) + "\n");
}

void Recorder::Pointer(PointerEvent::Type type, glm::vec2 point) {
    if (open()) {
        _held.emplace_back(type, point);
    }
}

void Recorder::Wheel(glm::vec2 point, int notches) {
    if (open() && notches != 0) {
        const int bounded =
            std::clamp(notches, -ScriptReader::MaxWheelNotches, ScriptReader::MaxWheelNotches);
        _heldWheels.push_back(Words("wheel", point) + " " + std::to_string(bounded));
    }
}

void Recorder::Paused(bool paused) {
    if (!open()) {
        return;
    }
    WriteHeld();
    Line(paused ? "pause" : "resume");
}

void Recorder::BeforeFrame(glm::ivec2 view) {
    if (!open()) {
        return;
    }
    // Held events are written before a new `view` line, as they came before this frame's size was
    // known. A resize rules out `click`, whose line would run its frame ahead of `view`.
    const bool resized = view != _view;
    // A press and release at one point in one frame is a click: that line runs this frame.
    if (!resized && _heldWheels.empty() && _held.size() == 2 && _held[0].first == PointerEvent::Type::Down &&
        _held[1].first == PointerEvent::Type::Up &&
        glm::round(_held[0].second) == glm::round(_held[1].second)) {
        // Points (10.2, 5) and (9.8, 5) both round to 10 5 and give `click 10 5`. That line
        // includes its frame, so CountFrame is skipped and _frames raised here.
        Line(Words("click", _held[0].second));
        _held.clear();
        ++_frames;
        return;
    }
    WriteHeld();
    if (resized) {
        _view = view;
        Line("view " + std::to_string(view.x) + " " + std::to_string(view.y));
    }
    CountFrame();
}

} // namespace Fenwold
