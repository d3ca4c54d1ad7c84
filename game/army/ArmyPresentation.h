#pragma once

#include "game/army/ArmyPart.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Cortege;
class Node;
class ParentEnemy;

// What the army shows over the arena: the labels that follow the cortege and each squad,
// the units left in the cortege, a dead squad's fade, and the coin flights from a dead
// squad to the coin counter (one per creature the squad was spawned with, fed by the
// squad's death event).
class ArmyPresentation : public ArmyPart {
public:
    using ArmyPart::ArmyPart;

    void ShowCortegeOverlay(Cortege& cortege);
    void ShowSquadOverlay(Node& node, ParentEnemy& squad);
    void UpdateCortageOccupancy();
    // Run by the manager: the squad's own node goes before the fades would end.
    void FadeOut(ParentEnemy& squad);
    // A flight from `position` on screen (the cortege's place when it is off screen) to
    // the coin counter, `delay` seconds from now.
    void StartCoinsAnimations(glm::vec3 position, float delay);
};

} // namespace Fenwold
