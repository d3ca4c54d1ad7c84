#pragma once

#include "game/ui/TutorialObject.h"

namespace Fenwold {

// The lobby's shop button for the melee army (its next tier), where the purchase step of
// the tutorial points.
class TutorialMeleeShopBtn : public ComponentOf<TutorialMeleeShopBtn, TutorialObject> {};

} // namespace Fenwold
