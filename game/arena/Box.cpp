/*
 * Takes its amount of coins from the arena in Initialize and pays it out in Activate; until
 * Initialize runs the amount is 0.
 */
#include "game/arena/Box.h"

#include "game/arena/Arena.h"
#include "game/data/PlayerDataManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void Box::Initialize(Arena& arena) {
    _coinsInBox = arena.CoinsAfterWin();
}

void Box::Activate() {
    // A second unit arriving at an opened box finds it empty.
    if (_opened) {
        return;
    }
    // The node stays for RemoveDelay seconds after opening, so this flag is what stops a repeat
    // payment.
    _opened = true;
    // The animation and the particles are optional; the coins are paid without them.
    if (ClipPlayer* opening = _boxAnimation.Get()) {
        opening->Play();
    }
    PlayerDataManager::AddCoins(_coinsInBox);
    if (ParticleEffect* particles = _openBoxParticle.Get()) {
        particles->Play();
    }
    scene()->Destroy(&node(), RemoveDelay);
}

} // namespace Fenwold
