#pragma once

#include "game/ui/UIBindable.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace Fenwold {

class Roulette;

// The face of a roulette, drawn from its multipliers: on the Roulette of the same node it
// puts one sector per entry of `_rewards` under the turning node (`_arrowParent`), each a
// pie slice of the wheel with its multiplier written on it ("x3"). Sector k is centred on
// k × 360 / n degrees clockwise from the top of the unturned wheel, so a pointer fixed at
// the wheel's top shows the sector GetMultiplier names as the wheel turns under it.
class RouletteWheel : public ComponentOf<RouletteWheel>, public UIBindable {
public:
    static constexpr const char* SectorSprite = "UI/Roulette/Sector";

    // Builds the face once, the first time the wheel is shown.
    void Start() override;

    // The sector's node name and its label's ("Sector 2", "Sector 2/Label").
    static std::string SectorName(int index) { return "Sector " + std::to_string(index); }
    // The fill colour of sector `index` (alternating, so neighbours always differ).
    static glm::vec4 SectorColor(int index, int count);

private:
    bool _built = false;
};

} // namespace Fenwold
