#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Fenwold {

class Arena;
class Collider;

// A pick-up on a boost place: a box of coins or a repair kit. A tap switches its collider
// off (no second tap) and raises the pick-up's OnTapMe; the creature manager then sends a
// unit, whose arrival calls Activate, or, when no unit may leave the cortege, calls
// ReenabledShield to make it tappable again.
//
//   BoostArena& boost = *copy.GetComponent<BoostArena>();
//   boost.Initialize(arena);                       // right after it is created
//   boost.SubscribeOnTapMe(&manager, [&] { ... });
class BoostArena : public Component {
public:
    // Adds a handler to the pick-up's OnTapMe (dropped once `owner` is destroyed, when
    // given); returns its id for UnsubscribeOnTapMe.
    virtual Event<>::Id SubscribeOnTapMe(const Object* owner, std::function<void()> handler) = 0;
    virtual void UnsubscribeOnTapMe(Event<>::Id id) = 0;
    // Takes what the pick-up needs from the arena that created it.
    virtual void Initialize(Arena& arena) = 0;
    // The pick-up's effect; then it removes itself after a delay.
    virtual void Activate() = 0;
    // Switches the collider back on.
    virtual void ReenabledShield();

    Collider* GetCollider() const { return _collider.Get(); }
    // Whether a tap would be taken now.
    bool Tappable() const;

    // Authored: the tap volume.
    Ref<Collider> _collider;

protected:
    BoostArena() = default;
    BoostArena(const BoostArena&) = default;
    // The tap itself: collider off; the derived pick-up then raises its OnTapMe.
    void DisableShield();
};

} // namespace Fenwold
