#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Animator;
class Node;

// One tank model of the cortege, on the model's node: its animation controller, the
// turret node the gun turns, and the muzzle node shells leave from.
class Tank : public ComponentOf<Tank> {
public:
    Animator* GetTankAnimator() const { return tankAnimator.Get(); }
    Node* GetBoneTurret() const { return boneTurret.Get(); }
    Node* GetPrijectailSpawnPoint() const { return prijectailSpawnPoint.Get(); }

    // Authored.
    Ref<Animator> tankAnimator;
    Ref<Node> boneTurret;
    Ref<Node> prijectailSpawnPoint;
};

} // namespace Fenwold
