#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Fenwold {

// The game's sounds, asked for by name. Every request is counted; the front end that
// can play them hooks a handler, so headless the game is counted and silent. The switch
// (the settings window's SOUNDS) is process-wide: off, nothing reaches the handler and
// the music stops.
//
//   Sound::Play("coin");             // an effect, once
//   Sound::PlayMusic("Greenmarch");  // the loop from now on ("" for none)
class Sound {
public:
    struct Handler {
        std::function<void(std::string_view effect)> play;
        // The loop to play now; "" is silence. Also called with "" when sounds go off and
        // with the current loop when they come back on.
        std::function<void(std::string_view music)> music;
    };

    static void Play(std::string_view effect);
    static void PlayMusic(std::string_view music);

    static bool enabled() { return _enabled; }
    static void SetEnabled(bool on);
    // The loop the game asked for last ("" for none), whether or not sounds are on.
    static const std::string& music() { return Music(); }

    // How many times an effect was asked for since the last reset (0 for unknown names).
    static int Count(std::string_view effect);
    static int TotalCount();
    static void SetHandler(Handler handler);
    // Counts, loop and handler back to a fresh process's; the switch back on.
    static void Reset();

private:
    static std::map<std::string, int, std::less<>>& Counts();
    static std::string& Music();
    static Handler& Hook();
    static inline bool _enabled = true;
    static inline int _total = 0;
};

} // namespace Fenwold
