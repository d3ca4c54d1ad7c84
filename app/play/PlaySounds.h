#pragma once

#include "platform/desktop/SoundRecipe.h"

#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

// The game's sounds as the desktop front end synthesises them: one recipe per effect the
// game asks for (SoundNames) and a music loop for the lobby and for each arena by name.
struct PlaySounds {
    static std::optional<SoundRecipe> Recipe(const std::string& name);
    // Every name with a recipe (made at start).
    static std::vector<std::string> Names();
};

} // namespace Fenwold
