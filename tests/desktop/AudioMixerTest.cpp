/*
 * Runs the mixer and the recipe renderer directly, with no audio device. Recipes built in memory
 * are played by name and mixed into an interleaved stereo buffer, which is then judged by its peak
 * and the mixer's voice count.
 */
#include "platform/desktop/AudioMixer.h"
#include "platform/desktop/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Fenwold {
namespace {

SoundRecipe Loud(float seconds) {
    SoundRecipe recipe;
    SoundRecipe::Note note;
    note.length = seconds;
    note.frequency = 220.0f;
    note.wave = SoundRecipe::Wave::Square;
    note.volume = 1.0f;
    recipe.notes = {note};
    return recipe;
}

// Widening to int lets -32768 count as 32768, so a clip on the negative side also fails a bound of
// 32767. An empty buffer gives 0.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t v : samples) {
        peak = std::max(peak, std::abs(int(v)));
    }
    return peak;
}

TEST(AudioMixer, ManyLoudSoundsTogetherNeverClip) {
    AudioMixer mixer([](const std::string& name) -> std::optional<SoundRecipe> {
        return name == "none" ? std::nullopt : std::optional(Loud(0.5f));
    });
    for (int i = 0; i < 40; ++i) {
        mixer.Play("loud " + std::to_string(i));
    }
    mixer.SetMusic("loud music");
    std::vector<std::int16_t> out(2 * 4410);
    mixer.Render(out.data(), out.size() / 2);
    EXPECT_EQ(mixer.voices(), std::size_t(AudioMixer::MaxVoices));
    // The lower bound matters too: a mixer that avoided clipping by going nearly silent would fail
    // here.
    EXPECT_GT(Peak(out), 20000);
    EXPECT_LT(Peak(out), 32767);
    // A name without a recipe is silent, not an error.
    mixer.Play("none");
    EXPECT_EQ(mixer.voices(), std::size_t(AudioMixer::MaxVoices));
}

TEST(AudioMixer, ABurstOfOneSoundIsHeardAsAFew) {
    AudioMixer mixer([](const std::string&) { return std::optional(Loud(1.0f)); });
    for (int i = 0; i < 20; ++i) {
        mixer.Play("hit");
    }
    // No Render has run between these calls, so no time has passed for the mixer and all twenty
    // merge into one voice.
    EXPECT_EQ(mixer.voices(), 1u);
    std::vector<std::int16_t> out(2 * 2205); // 50 ms: past the retrigger time
    // Six rounds cover 300 ms and the recipe lasts a second, so no voice ends by itself and only
    // the cap can hold the count.
    for (int i = 0; i < 6; ++i) {
        mixer.Play("hit");
        mixer.Render(out.data(), out.size() / 2);
    }
    EXPECT_EQ(mixer.voices(), std::size_t(AudioMixer::MaxVoicesPerSound));
}

TEST(Synth, ALoopIsExactlyItsLengthAndJoinsWithoutAClick) {
    SoundRecipe loop;
    loop.length = 1.0f;
    SoundRecipe::Note late;
    late.start = 0.9f;
    late.length = 0.3f; // runs past the end and wraps to the start
    late.frequency = 330.0f;
    loop.notes = {late};
    // The note spans 0.9 to 1.2 s, so at 8000 samples a second its last 0.2 s land on samples 0 to
    // 1599. Sample 400 is inside that tail, sample 4000 is outside the note altogether.
    const std::vector<float> samples = Synth::Render(loop, 8000);
    ASSERT_EQ(samples.size(), 8000u);
    EXPECT_GT(std::abs(samples[400]), 0.0f); // 50 ms in: the wrapped tail
    EXPECT_EQ(samples[4000], 0.0f);
    EXPECT_EQ(Synth::Render(loop, 8000), samples);
}

} // namespace
} // namespace Fenwold
