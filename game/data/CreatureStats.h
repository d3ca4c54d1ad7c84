#pragma once

#include <string>

namespace Fenwold {

// A creature kind's stats, copied into a creature when it takes the kind.
struct CreatureStats {
    int damage = 0;
    int health = 0;
    // Reach of an attack on a creature; below 10 the kind fights as melee.
    int rangeCreature = 0;
    // Reach of an attack on the cortege, and the distance at which a returning unit boards it.
    int rangeCortege = 0;
    float moveSpeed = 0.0f;
    float attackCooldown = 0.0f;
    float projectileLifeTime = 0.0f;
    float projectileSpeed = 0.0f;
    // Name of the material asset; not read by the game rules.
    std::string material;
    bool attackOnAnim = false;
};

} // namespace Fenwold
