#pragma once

#include "platform/desktop/SoundRecipe.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Mixes the effects being played and one music loop into 16-bit stereo frames. Sounds are
// synthesised from their recipes once (Prepare, or at their first play) and kept.
//
// A burst of one effect (twenty hits in one frame) is heard as a few: at most
// MaxVoicesPerSound of a name sound together, and a name played again within
// RetriggerSeconds of its last start is dropped. The mix goes through a soft limiter, so
// however many sounds meet, the output never clips.
class AudioMixer {
public:
    static constexpr int Rate = 44100;
    static constexpr int MaxVoicesPerSound = 3;
    static constexpr int MaxVoices = 24;
    static constexpr double RetriggerSeconds = 0.045;
    // The loop sits under the effects.
    static constexpr float MusicGain = 0.32f;
    static constexpr float EffectGain = 0.7f;

    explicit AudioMixer(SoundRecipes recipes = {});

    // Synthesises `name` now (a name without a recipe is remembered as silent).
    void Prepare(const std::string& name);
    void Play(std::string_view name);
    // The loop from its start, faded in; "" stops it.
    void SetMusic(std::string_view name);
    // Drops every playing effect (the music keeps its place).
    void StopEffects();
    // The next `frames` frames, left and right interleaved.
    void Render(std::int16_t* out, std::size_t frames);

    std::size_t voices() const { return _voices.size(); }
    const std::string& music() const { return _musicName; }
    // Frames rendered so far.
    std::uint64_t position() const { return _position; }

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::string name;
        std::size_t at = 0;
    };
    const std::vector<float>& Samples(const std::string& name);

    SoundRecipes _recipes;
    std::map<std::string, std::vector<float>, std::less<>> _cache;
    std::map<std::string, std::uint64_t, std::less<>> _lastStart;
    std::vector<Voice> _voices;
    const std::vector<float>* _music = nullptr;
    std::string _musicName;
    std::size_t _musicAt = 0;
    std::size_t _musicFade = 0;
    std::uint64_t _position = 0;
};

} // namespace Fenwold
