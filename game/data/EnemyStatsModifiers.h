#pragma once

namespace Fenwold {

// Scaling of enemy stats for one level: a flag and a factor (0..1) per stat. Loaded and
// kept, but no game rule applies the factors yet.
struct EnemyStatsModifiers {
    bool hp = false;
    float hpMod = 1.0f;
    bool damage = false;
    float damageMod = 1.0f;
    bool attackSpeed = false;
    float attackSpeedMod = 1.0f;

    EnemyStatsModifiers() = default;
    // Sets the three flags; every factor is 1.
    EnemyStatsModifiers(bool hpFlag, bool damageFlag, bool attackSpeedFlag)
        : hp(hpFlag), damage(damageFlag), attackSpeed(attackSpeedFlag) {}
};

} // namespace Fenwold
