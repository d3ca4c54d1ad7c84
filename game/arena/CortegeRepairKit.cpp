/*
 * Remembers the arena's cortege at Initialize and spends the kit on it at the first Activate.
 */
#include "game/arena/CortegeRepairKit.h"

#include "game/arena/Arena.h"
#include "game/arena/Cortege.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void CortegeRepairKit::Initialize(Arena& arena) {
    _cortege = arena.CortegeInGame();
}

void CortegeRepairKit::Activate() {
    // One kit heals once, however many units reach it.
    if (_used) {
        return;
    }
    // Set before the effect and the heal, because the node stays alive for RemoveDelay seconds and
    // can be reached again meanwhile.
    _used = true;
    if (ParticleEffect* effect = _pickUpEffect.Get()) {
        effect->Play();
    }
    if (Cortege* cortege = _cortege.Get()) {
        cortege->Heal();
    }
    scene()->Destroy(&node(), RemoveDelay);
}

} // namespace Fenwold
