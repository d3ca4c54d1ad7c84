#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Collider;
class Node;
class Rigidbody;

// The shell of the cortege's gun. Every fixed step it moves forward along its own facing
// by `_speed` × the step's length. When its trigger meets a tower's collider it shows
// `_effectAfterHit` there (if set; removed a second later), deals its damage to the tower
// and is destroyed; anything else is flown through. A shell that meets no tower is
// removed once it has flown `lifetime` seconds (game time), so misses do not pile up.
class CortegeProjectile : public ComponentOf<CortegeProjectile> {
public:
    static constexpr float HitEffectSeconds = 1.0f;

    /// @name Authored
    /// @{
    // World units per second.
    float _speed = 30.0f;
    // A particle-effect template; optional.
    Ref<Node> _effectAfterHit;
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    // Seconds of flight before a shell that hit nothing is removed.
    float lifetime = 10.0f;
    /// @}

    void Initialize(int damage) { _damage = damage; }
    int Damage() const { return _damage; }

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    int _damage = 0;
    float _age = 0.0f;
};

} // namespace Fenwold
