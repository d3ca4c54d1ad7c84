#pragma once

#include "platform/desktop/AudioMixer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace Fenwold {

// The mixer on SDL2's audio device, on the game's clock: Advance(t) mixes every frame up
// to t seconds of the clock and hands them to the device, so a sound asked for at game
// time t is heard t seconds into the stream, however fast the frames are run. While the
// game stands still (paused, minimised) nothing is mixed and the device plays silence.
//
// On SDL's disk driver (SDL_AUDIODRIVER=disk) the device waits for the game rather than
// writing silence when it runs ahead, so the file holds exactly the game's stream from
// its first frame: the tests hear a sound where the game made it.
class AudioOut {
public:
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default output device (44.1 kHz stereo, 16 bit); false with the reason
    // when there is none. The mixer works either way; without a device nothing is heard.
    bool Open(SoundRecipes recipes, std::string& error);
    bool open() const { return _device != 0; }
    AudioMixer& mixer() { return _mixer; }

    // Mixes up to `seconds` of the clock, which starts the stream at 0 (a time already mixed
    // does nothing).
    void Advance(double seconds);
    // Drops what is waiting to be heard, and the playing effects (a pause).
    void Hush();
    // Lets the device play what is queued (bounded wait), then closes it.
    void Close();

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);
    void Fill(std::int16_t* out, std::size_t samples);

    AudioMixer _mixer;
    std::uint32_t _device = 0;
    bool _exact = false;
    std::mutex _lock;
    std::condition_variable _ready;
    std::deque<std::int16_t> _queue;
    bool _closing = false;
    // After running dry the device waits for a little to be queued again, so a live game's
    // frames arriving a few milliseconds apart do not each leave a gap.
    bool _priming = true;
};

} // namespace Fenwold
