#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The words of a `fenwold sim` script line and the bounds of its counts and times. Every
// count and time of a script is bounded, so that no line can keep a run going for hours:
//
//   frames N              N from 0 to MaxFrames
//   wait S                S from 0 to MaxSeconds of game time
//   until STATE [max S]   S from 0 to MaxSeconds (default DefaultUntilSeconds)
//   click X Y             a point of the 1080 × 1920 reference view, origin top-left:
//   press/move/release X Y  X from 0 to ReferenceWidth, Y from 0 to ReferenceHeight
//   wheel X Y N           a point as above, N whole notches from -MaxWheelNotches to
//                         MaxWheelNotches
//
// and a wait or until may not need more than MaxFrames frames of the run's frame length
// (a run that still has not got there after that many frames, because the game slowed its
// time, is stopped with an error by the runner).
//
//   std::vector<std::string_view> words = ScriptReader::Words(line);
//   ScriptReader::Checked<long> frames = ScriptReader::Frames(words);
//   if (!frames.value) return frames.error;
class ScriptReader {
public:
    // About 4.6 hours of play at 60 frames a second; a minute or so of a headless run.
    static constexpr long MaxFrames = 1000000;
    // An hour of game time: levels last minutes.
    static constexpr double MaxSeconds = 3600.0;
    static constexpr double DefaultUntilSeconds = 600.0;
    // Longer lines are refused rather than kept whole in memory.
    static constexpr std::size_t MaxLineLength = 4096;
    // The reference view a pointer command's point is in.
    static constexpr double ReferenceWidth = 1080.0;
    static constexpr double ReferenceHeight = 1920.0;

    // A value read from a line, or what was wrong with it (a message without the line number).
    template <class T> struct Checked {
        std::optional<T> value;
        std::string error;
    };
    struct UntilCommand {
        std::string_view state;
        double maxSeconds = DefaultUntilSeconds;
    };
    struct ViewSize {
        int width = 0;
        int height = 0;
    };
    struct ViewPoint {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct WheelTurn {
        ViewPoint point;
        int notches = 0;
    };

    // The words of a line, split at white space, without its `#` comment. The views point
    // into `line`.
    static std::vector<std::string_view> Words(std::string_view line);

    // `frames N`.
    static Checked<long> Frames(const std::vector<std::string_view>& words);
    // `wait S`, at `frameDt` seconds a frame.
    static Checked<double> Wait(const std::vector<std::string_view>& words, float frameDt);
    // `until STATE [max S]`, at `frameDt` seconds a frame. The state name is not judged here.
    static Checked<UntilCommand> Until(const std::vector<std::string_view>& words, float frameDt);
    // `click X Y`, `press X Y`, `move X Y`, `release X Y`: decimal numbers inside the view.
    static Checked<ViewPoint> Point(const std::vector<std::string_view>& words);
    // `wheel X Y N`: N notches of the mouse wheel over a point (positive: rolled toward the
    // player, on to a list's later entries).
    static Checked<WheelTurn> Wheel(const std::vector<std::string_view>& words);
    static constexpr int MaxWheelNotches = 100;
    // `view W H`: the view's size in pixels, each from MinViewPixels to MaxViewPixels.
    static Checked<ViewSize> View(const std::vector<std::string_view>& words);
    static constexpr int MinViewPixels = 16;
    static constexpr int MaxViewPixels = 16384;

    // Reads one line of at most MaxLineLength bytes (its line feed dropped). False at the end
    // of the script, or when the line is longer (then `tooLong` is set and the rest of the
    // line is left unread).
    static bool ReadLine(std::istream& in, std::string& line, bool& tooLong);
};

} // namespace Fenwold
