#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// Everything that can be damaged: creatures and the cortege. Projectiles hit the first
// AliveCreature of the other team whose node's collider they touch.
class AliveCreature : public Component {
public:
    // Authored on templates.
    // True while the object can be hit.
    bool IsAlive = true;
    // True for the player's side: player units, lobby creatures, the cortege.
    bool inPlayerTeam = false;
    // True only for the arena cortege (set when it is spawned).
    bool isCortege = false;

    // `amount` points of damage (2147483647 removes an enemy at once, paying nothing).
    virtual void TakeDamage(int amount) = 0;
    // Takes effect once.
    virtual void Die() = 0;
};

} // namespace Fenwold
