#pragma once

#include "game/data/SquadData.h"

#include <string_view>

namespace Fenwold {

class Node;
class Scene;

// Builds the enemy squad template "Arena/EnemySquad" from the squad content:
//
//   root      ParentEnemy, a trigger CapsuleCollider (the contact volume squads touch the
//             cortege with and the player taps), a NavMeshAgent walking at the authored
//             speed; children "Slot k" (the formation, in slot order), "RedZone" (a
//             skinned marker whose first blend shape sizes it), "Ring" (drawn under the
//             squad) and a hidden "TapPrompt" (the tutorial's prompt).
//
// A template already present under the name is kept.
class SquadTemplates {
public:
    static constexpr std::string_view EnemySquadTemplate = "Arena/EnemySquad";
    // Height of the contact volume's capsule, standing on the ground.
    static constexpr float ContactHeight = 2.0f;

    static Node& Build(Scene& scene, const SquadData& data);
};

} // namespace Fenwold
