#pragma once

#include "game/data/CompanionData.h"

#include <memory>
#include <string_view>

namespace Fenwold {

class Node;
class Scene;
struct AnimatorController;

// Builds the companion's template from its configuration:
//
//   HealerTemplate   a CompanionHealer reading data.healer, an Animator (CompanionController)
//                    and a Renderer of the mesh "Companion"; a CompanionEscort at
//                    data.escortOffset and a CompanionHealShow with its green burst (the
//                    child "HealBurst").
//
// A template already present under the name is kept. Returns the template's root.
class CompanionTemplates {
public:
    static constexpr std::string_view HealerTemplate = "Companion/Healer";

    static Node& Build(Scene& scene, const CompanionData& data);

    // The companion's controller: IDLE (the first, looping) and CAST (0.8 s once, then back
    // to IDLE), reached from any state on the trigger "CAST".
    static std::shared_ptr<const AnimatorController> CompanionController();
};

} // namespace Fenwold
