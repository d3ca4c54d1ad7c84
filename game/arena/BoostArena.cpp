/*
 * Takes a tap on a pick-up by switching the collider off, raising OnTapMe and switching the
 * collider back on if _answered stayed false; without a collider, Tappable is false.
 */
#include "game/arena/BoostArena.h"

#include "game/core/GameManagerStatics.h"
#include "game/creatures/TapPulse.h"
#include "game/data/SoundNames.h"
#include "platform/device/Sound.h"
#include "platform/physics/Collider.h"

namespace Fenwold {

void BoostArena::ReenabledShield() {
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
}

bool BoostArena::Tappable() const {
    const Collider* collider = _collider.Get();
    return collider && collider->enabled() && GameManagerStatics::ArenaInPlay();
}

void BoostArena::OnTap() {
    if (!GameManagerStatics::ArenaInPlay()) {
        return;
    }
    // Off before OnTapMe goes out, so a handler that calls ReenabledShield during the dispatch
    // leaves the collider on.
    DisableShield();
    Sound::Play(SoundNames::Tap);
    TapPulse::Play(node());
    _answered = false;
    OnTapMe();
    if (!_answered) {
        ReenabledShield();
    }
}

void BoostArena::DisableShield() {
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
}

} // namespace Fenwold
