/*
 * Mixes short effects and one looping music track into 16-bit stereo, the same sample on both
 * channels. Sounds are rendered once per name and cached; voices and the music hold pointers into
 * that cache, so its entries must stay in place while they sound. Time is counted in rendered
 * frames, so it advances only as output is pulled.
 */
#include "platform/desktop/AudioMixer.h"

#include "platform/desktop/Synth.h"

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

constexpr std::size_t MusicFadeFrames = AudioMixer::Rate / 3;

// Straight up to the knee, then bent so the output only nears full scale.
float Limit(float x) {
    // The curve meets the straight part with equal value and slope, so there is no audible corner:
    // 0.5 stays 0.5, 1.0 becomes about 0.905.
    constexpr float Knee = 0.6f;
    const float a = std::abs(x);
    if (a <= Knee) {
        return x;
    }
    const float bent = Knee + (1.0f - Knee) * std::tanh((a - Knee) / (1.0f - Knee));
    return x < 0.0f ? -bent : bent;
}

} // namespace

AudioMixer::AudioMixer(SoundRecipes recipes) : _recipes(std::move(recipes)) {}

const std::vector<float>& AudioMixer::Samples(const std::string& name) {
    auto it = _cache.find(name);
    if (it == _cache.end()) {
        std::vector<float> samples;
        if (_recipes) {
            if (const std::optional<SoundRecipe> recipe = _recipes(name)) {
                samples = Synth::Render(*recipe, Rate);
            }
        }
        // An unknown name is cached as an empty vector, so its recipe is not asked for again;
        // callers treat empty as silence.
        it = _cache.emplace(name, std::move(samples)).first;
    }
    return it->second;
}

void AudioMixer::Prepare(const std::string& name) {
    (void)Samples(name);
}

void AudioMixer::Play(std::string_view name) {
    const std::vector<float>& samples = Samples(std::string(name));
    if (samples.empty()) {
        return;
    }
    const auto last = _lastStart.find(name);
    // Starts requested between two Render calls share one position, so they count as simultaneous
    // here.
    if (last != _lastStart.end() && double(_position - last->second) < RetriggerSeconds * Rate) {
        return;
    }
    const auto same =
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.name == name; });
    if (same >= MaxVoicesPerSound || _voices.size() >= std::size_t(MaxVoices)) {
        // The oldest of them gives way.
        const auto oldest = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) {
            return same >= MaxVoicesPerSound ? v.name == name : true;
        });
        // New voices go to the back and erasing keeps their order, so the first match is the
        // oldest.
        _voices.erase(oldest);
    }
    _voices.push_back({&samples, std::string(name), 0});
    _lastStart[std::string(name)] = _position;
}

void AudioMixer::SetMusic(std::string_view name) {
    _musicName = std::string(name);
    _music = nullptr;
    if (!name.empty()) {
        const std::vector<float>& samples = Samples(_musicName);
        _music = samples.empty() ? nullptr : &samples;
    }
    // Even the same name restarts from the top and fades in again.
    _musicAt = 0;
    _musicFade = 0;
}

void AudioMixer::StopEffects() {
    _voices.clear();
}

void AudioMixer::Render(std::int16_t* out, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        float mix = 0.0f;
        for (Voice& voice : _voices) {
            mix += EffectGain * (*voice.samples)[voice.at++];
        }
        if (_music) {
            const float fade =
                _musicFade < MusicFadeFrames ? float(_musicFade++) / float(MusicFadeFrames) : 1.0f;
            mix += MusicGain * fade * (*_music)[_musicAt];
            _musicAt = (_musicAt + 1) % _music->size();
        }
        const auto sample = std::int16_t(std::lround(Limit(mix) * 32000.0f));
        out[2 * f] = sample;
        out[2 * f + 1] = sample;
        // Must run after every frame: the mixing loop reads each voice without a bounds check.
        _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                     [](const Voice& v) { return v.at >= v.samples->size(); }),
                      _voices.end());
    }
    _position += frames;
}

} // namespace Fenwold
