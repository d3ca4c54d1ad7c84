#pragma once

#include "game/arena/BoostArena.h"

namespace Fenwold {

class ClipPlayer;
class ParticleEffect;

// A box of coins: it holds the level's win income (taken from the arena when created) and
// pays it into the save record when a unit reaches it, then opens and is removed 4 s later.
class Box : public ComponentOf<Box, BoostArena> {
public:
    // Game seconds from Activate to the box's removal.
    static constexpr float RemoveDelay = 4.0f;

    // Coins in the box = the arena's CoinsAfterWin.
    void Initialize(Arena& arena) override;
    // Plays the opening, adds the coins to the save record, plays the particles and
    // destroys the box's node RemoveDelay seconds later. Only the first call does anything.
    void Activate() override;

    int CoinsInBox() const { return _coinsInBox; }

    // Authored.
    Ref<ClipPlayer> _boxAnimation;
    Ref<ParticleEffect> _openBoxParticle;

private:
    int _coinsInBox = 0;
    bool _opened = false;
};

} // namespace Fenwold
