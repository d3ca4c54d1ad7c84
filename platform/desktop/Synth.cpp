/*
 * Mixes a recipe's notes into one buffer of mono samples. Render sizes the buffer first, then adds
 * each note sample by sample: pitch glide, envelope and waveform, with Wave turning a phase in [0,
 * 1) into a level. The noise generator is shared by the notes, so their order affects how the
 * noise sounds.
 */
#include "platform/desktop/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Fenwold {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// Every note ends on a short fade, so none ends on a click.
constexpr float FadeSeconds = 0.008f;

float Wave(SoundRecipe::Wave wave, float phase, float noise) {
    switch (wave) {
    case SoundRecipe::Wave::Sine:
        return std::sin(TwoPi * phase);
    case SoundRecipe::Wave::Square:
        return phase < 0.5f ? 0.7f : -0.7f;
    case SoundRecipe::Wave::Triangle:
        // Runs from 1 at phase 0 down to −1 at 0.5 and back up.
        return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case SoundRecipe::Wave::Saw:
        return 0.8f * (2.0f * phase - 1.0f);
    case SoundRecipe::Wave::Noise:
        return noise;
    }
    return 0.0f;
}

} // namespace

std::vector<float> Synth::Render(const SoundRecipe& recipe, int rate) {
    const float srate = float(std::max(1, rate));
    float end = recipe.length;
    if (end <= 0.0f) {
        for (const SoundRecipe::Note& note : recipe.notes) {
            end = std::max(end, note.start + note.length);
        }
    }
    // Rounded up so a fractional last sample has room: 0.5 s at 44100 gives 22050 frames.
    const std::size_t frames = std::size_t(std::ceil(std::max(0.0f, end) * srate));
    std::vector<float> out(frames, 0.0f);
    if (frames == 0) {
        return out;
    }
    std::uint32_t seed = 0x2545F491u;
    for (const SoundRecipe::Note& note : recipe.notes) {
        const std::size_t first = std::size_t(std::max(0.0f, note.start) * srate);
        const std::size_t count = std::size_t(std::max(0.0f, note.length) * srate);
        const float glideTo = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
        float phase = 0.0f;
        float filtered = 0.0f;
        // The noise is smoothed more the lower the note's frequency.
        const float smoothing = std::clamp(note.frequency / srate * TwoPi, 0.01f, 1.0f);
        for (std::size_t i = 0; i < count; ++i) {
            const float t = float(i) / srate;
            // Reaches 1 on the last sample; a single-sample note would otherwise divide by zero.
            const float along = count > 1 ? float(i) / float(count - 1) : 0.0f;
            const float frequency = note.frequency + (glideTo - note.frequency) * along;
            // Advances for any wave, not just noise, wrapping modulo 2^32.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23, less 1, lie in [−1, 1).
            const float white = float(seed >> 8) / float(1u << 23) - 1.0f;
            filtered += smoothing * (white - filtered);
            float envelope = note.attack > 0.0f ? std::min(1.0f, t / note.attack) : 1.0f;
            if (t > note.attack) {
                envelope *= std::exp(-note.decay * (t - note.attack));
            }
            const float left = note.length - t;
            if (left < FadeSeconds) {
                envelope *= std::max(0.0f, left / FadeSeconds);
            }
            const float noise = std::clamp(filtered * 2.5f, -1.0f, 1.0f);
            const std::size_t at = first + i;
            // In a loop of 200 frames sample 205 lands on 5; in an effect, a sample rounded past
            // the end joins the last frame.
            out[recipe.length > 0.0f ? at % frames : std::min(at, frames - 1)] +=
                note.volume * envelope * Wave(note.wave, phase, noise);
            // Accumulated rather than computed from t, so the wave stays continuous while the
            // frequency glides.
            phase += frequency / srate;
            phase -= std::floor(phase);
        }
    }
    return out;
}

} // namespace Fenwold
