#pragma once

namespace Fenwold {

// How a companion healer behaves (companion.json): how long a fresh one stays, how often it
// heals and by how much.
struct CompanionHealerConfig {
    // Seconds a fresh companion stays.
    float timePlay = 30.0f;
    // Seconds between two heals.
    int timeBetweenHeal = 5;
    // Percent of a creature's maximum health restored per heal, rounded, at least 1 (10 % of
    // 250 is 25, of 60 is 6).
    int percentHeal = 10;
};

} // namespace Fenwold
