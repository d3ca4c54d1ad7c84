#pragma once

#include "game/arena/BoostArena.h"

namespace Fenwold {

class Cortege;
class ParticleEffect;

// A repair kit for the cortege: when a unit reaches it, the arena's cortege heals (health
// × 1.5, up to its maximum) and the kit is removed 1.2 s later.
class CortegeRepairKit : public ComponentOf<CortegeRepairKit, BoostArena> {
public:
    // Game seconds from Activate to the kit's removal.
    static constexpr float RemoveDelay = 1.2f;

    // Takes the arena's cortege in game (none yet: the kit heals nothing).
    void Initialize(Arena& arena) override;
    // Plays the pick-up effect, heals the cortege and destroys the kit's node RemoveDelay
    // seconds later. Only the first call does anything.
    void Activate() override;

    Cortege* GetCortege() const { return _cortege.Get(); }

    // Authored.
    Ref<ParticleEffect> _pickUpEffect;

private:
    Ref<Cortege> _cortege;
    bool _used = false;
};

} // namespace Fenwold
