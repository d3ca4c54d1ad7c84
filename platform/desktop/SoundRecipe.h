#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

// A sound made in code: notes of simple waves, each with its own pitch glide and
// envelope. An effect plays once; a loop (length > 0) repeats every `length` seconds.
struct SoundRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Note {
        float start = 0.0f;  // seconds from the sound's start
        float length = 0.1f; // seconds, the fade-out included
        float frequency = 440.0f;
        // The pitch glides to this by the note's end (0: it stays).
        float endFrequency = 0.0f;
        Wave wave = Wave::Sine;
        float volume = 0.5f;
        float attack = 0.005f;
        // After the attack the note dies away by e^(−decay·t) (0: it holds).
        float decay = 0.0f;
    };
    std::vector<Note> notes;
    // A loop's length in seconds; 0 for an effect.
    float length = 0.0f;
};

// Sound name → its recipe; nothing for a name the front end does not know.
using SoundRecipes = std::function<std::optional<SoundRecipe>(const std::string& name)>;

} // namespace Fenwold
