#pragma once

#include "game/creatures/BoostTarget.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Fenwold {

class Arena;
class Collider;

// A pick-up on a boost place: a box of coins or a repair kit. A tap, taken only while the
// level runs (GameManagerStatics::ArenaInPlay), switches its collider off (no second tap)
// and raises the pick-up's OnTapMe; the creature manager then sends a unit, whose arrival
// calls Activate, or, when no unit may leave the cortege, calls ReenabledShield to make it
// tappable again. A tap that no handler answers (none subscribed, or their owners gone)
// leaves the pick-up tappable: it never goes dead with nobody on the way.
//
// Listen through SubscribeOnTapMe: only those handlers count as an answer.
//
//   BoostArena& boost = *copy.GetComponent<BoostArena>();
//   boost.Initialize(arena);                       // right after it is created
//   boost.SubscribeOnTapMe(&manager, [&] { ... });
class BoostArena : public BoostTarget {
public:
    Event<> OnTapMe;

    // Adds a handler to OnTapMe (dropped once `owner` is destroyed, when given); returns
    // its id for UnsubscribeOnTapMe.
    Event<>::Id SubscribeOnTapMe(const Object* owner, std::function<void()> handler) {
        return OnTapMe.Add(owner, [this, handler = std::move(handler)] {
            _answered = true;
            handler();
        });
    }
    void UnsubscribeOnTapMe(Event<>::Id id) { OnTapMe.Remove(id); }
    // Takes what the pick-up needs from the arena that created it.
    virtual void Initialize(Arena& arena) = 0;
    // The pick-up's effect; then it removes itself after a delay.
    void Activate() override = 0;
    // Switches the collider back on.
    virtual void ReenabledShield();
    // The tap: collider off (no second tap), then OnTapMe; back on when nobody answered.
    // Ignored outside the run of the level.
    void OnTap() override;

    Collider* GetCollider() const { return _collider.Get(); }
    // Whether a tap would be taken now: its collider is on and the level runs.
    bool Tappable() const;

    // Authored: the tap volume.
    Ref<Collider> _collider;

protected:
    BoostArena() = default;
    BoostArena(const BoostArena&) = default;
    void DisableShield();

private:
    // Set by a subscribed handler while a tap is dispatched.
    bool _answered = false;
};

} // namespace Fenwold
