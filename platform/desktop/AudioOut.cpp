/*
 * Carries sound from the game's thread to SDL's audio callback through a queue of interleaved
 * samples. Advance renders on the caller's thread and appends; Pull passes SDL's request to Fill,
 * which takes from the front and pads with silence. The queue and the priming and closing flags
 * are shared between the two threads and change under the lock once the device runs, while the
 * mixer stays on the game's side.
 */
#include "platform/desktop/AudioOut.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace Fenwold {

namespace {

// Samples (both channels) held back before a live device starts playing: about 50 ms.
constexpr std::size_t PrimeSamples = 2 * AudioMixer::Rate / 20;
// A live device never lags the game by more than this; older samples are dropped.
constexpr std::size_t MaxQueuedSamples = 2 * AudioMixer::Rate / 4;
// How long the disk driver's device waits for the game before writing silence.
constexpr auto ExactWait = std::chrono::milliseconds(1000);

} // namespace

AudioOut::AudioOut() = default;

AudioOut::~AudioOut() {
    Close();
}

bool AudioOut::Open(SoundRecipes recipes, std::string& error) {
    // Set before the device is tried, so a failed open still leaves a mixer with these recipes.
    _mixer = AudioMixer(std::move(recipes));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _exact = driver && std::strcmp(driver, "disk") == 0;
    _closing = false;
    _priming = !_exact;
    // SDL opens a device paused, so the flags above are settled before the first callback can read
    // them.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioOut::Advance(double seconds) {
    const auto target = std::uint64_t(std::max(0.0, std::floor(seconds * AudioMixer::Rate)));
    // Also guards the unsigned subtraction below. At position 21315, a clock of 0.5 s gives target
    // 22050: 735 frames, 1470 samples.
    if (target <= _mixer.position()) {
        return;
    }
    std::vector<std::int16_t> block(std::size_t(target - _mixer.position()) * 2);
    _mixer.Render(block.data(), block.size() / 2);
    // The mixer's position has moved on even with no device to feed.
    if (_device == 0) {
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(_lock);
        _queue.insert(_queue.end(), block.begin(), block.end());
        // The oldest samples go first. Block sizes and the limit are even, so left and right stay
        // paired.
        if (!_exact && _queue.size() > MaxQueuedSamples) {
            _queue.erase(_queue.begin(), _queue.begin() + std::ptrdiff_t(_queue.size() - MaxQueuedSamples));
        }
    }
    _ready.notify_all();
}

void AudioOut::Hush() {
    _mixer.StopEffects();
    // The disk driver keeps its queue, since its stream must stay whole.
    if (_device == 0 || _exact) {
        return;
    }
    const std::lock_guard<std::mutex> hold(_lock);
    _queue.clear();
    _priming = true;
}

void AudioOut::Close() {
    if (_device == 0) {
        return;
    }
    // What the game made is heard to its end (bounded: a live device's queue is short).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(_exact ? 30 : 1);
    for (;;) {
        {
            // Held only for the check, so Fill can drain the queue between looks.
            const std::lock_guard<std::mutex> hold(_lock);
            if (_queue.empty()) {
                _closing = true;
                break;
            }
        }
        if (std::chrono::steady_clock::now() > until) {
            const std::lock_guard<std::mutex> hold(_lock);
            _closing = true;
            break;
        }
        SDL_Delay(5);
    }
    // Wakes a Fill still waiting for samples; closing the device waits for the callback to end.
    _ready.notify_all();
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Pull(void* self, std::uint8_t* stream, int bytes) {
    static_cast<AudioOut*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                       std::size_t(std::max(0, bytes)) / sizeof(std::int16_t));
}

void AudioOut::Fill(std::int16_t* out, std::size_t samples) {
    std::unique_lock<std::mutex> hold(_lock);
    if (_exact) {
        // The wait releases the lock so Advance can append; on a timeout, whatever is queued is
        // used.
        _ready.wait_for(hold, ExactWait, [&] { return _closing || _queue.size() >= samples; });
    } else if (_priming) {
        if (_queue.size() < PrimeSamples) {
            std::fill(out, out + samples, std::int16_t(0));
            return;
        }
        _priming = false;
    }
    const std::size_t take = std::min(samples, _queue.size());
    std::copy(_queue.begin(), _queue.begin() + std::ptrdiff_t(take), out);
    _queue.erase(_queue.begin(), _queue.begin() + std::ptrdiff_t(take));
    std::fill(out + take, out + samples, std::int16_t(0));
    // With 2048 asked and 1000 queued, 1048 zeros follow and playing resumes only at 4410 queued.
    if (take < samples && !_exact) {
        _priming = true;
    }
}

} // namespace Fenwold
