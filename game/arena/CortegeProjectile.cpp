/*
 * Flight and impact both run on the shell's own node, and either the age limit or the first tower
 * touched ends it.
 */
#include "game/arena/CortegeProjectile.h"

#include "game/arena/Tower.h"
#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void CortegeProjectile::FixedUpdate() {
    const float dt = Time::deltaTime();
    node().SetPosition(node().position() + node().forward() * (_speed * dt));
    // At the default speed and lifetime a miss covers about 30 × 10 = 300 units.
    _age += dt;
    if (_age >= lifetime) {
        scene()->Destroy(&node());
    }
}

void CortegeProjectile::OnTriggerEnter(Collider& other) {
    Tower* tower = other.node().GetComponent<Tower>();
    // The IsDestroyed check keeps a shell already spent on one tower from damaging a second.
    if (!tower || IsDestroyed()) {
        return;
    }
    // Shown before the damage, while the scene is still there to hold it.
    if (const Node* effect = _effectAfterHit.Get()) {
        Node& shown = scene()->Instantiate(*effect, node().position(), node().rotation());
        scene()->Destroy(&shown, HitEffectSeconds);
    }
    // The hit may end the level (the last tower): the shell is done either way.
    const Ref<CortegeProjectile> self(this);
    tower->TakeDamage(_damage);
    if (self) {
        scene()->Destroy(&node());
    }
}

} // namespace Fenwold
