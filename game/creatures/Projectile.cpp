/*
 * Moves a shot by its own transform and resolves its first hit on the opposing team. Awake
 * prepares the collider and body, Init supplies the flight values, and Update and the trigger
 * callback each can end the shot. Whichever comes first destroys the node.
 */
#include "game/creatures/Projectile.h"

#include "game/creatures/AliveCreature.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

namespace {

// How long the hit effect stays, in seconds.
constexpr float HitEffectTime = 1.0f;

} // namespace

void Projectile::Init(int damage, float lifeTime, float speed, bool playerTeam) {
    _damage = damage;
    _lifeTime = lifeTime;
    _speed = speed;
    _playerTeam = playerTeam;
}

void Projectile::Awake() {
    _collider = node().GetComponent<BoxCollider>();
    _rb = node().GetComponent<Rigidbody>();
    if (BoxCollider* collider = _collider.Get()) {
        collider->SetTrigger(true);
    }
    if (Rigidbody* rb = _rb.Get()) {
        rb->SetUseGravity(false);
    }
}

void Projectile::Update() {
    Node& self = node();
    // Scaling by delta time keeps speed per second: speed 10 over 0.02 s moves 0.2 units.
    self.SetPosition(self.position() + self.forward() * _speed * Time::deltaTime());
    _age += Time::deltaTime();
    if (_age >= _lifeTime) {
        scene()->Destroy(&self);
    }
}

void Projectile::OnTriggerEnter(Collider& other) {
    AliveCreature* alive = other.node().GetComponent<AliveCreature>();
    if (!alive || alive->inPlayerTeam == _playerTeam) {
        return;
    }
    Scene& world = *scene();
    if (const Node* effect = _effectAfterHit.Get()) {
        Node& shown = world.Instantiate(*effect, &node());
        // Detach with the world pose kept; as a child the effect would vanish with the projectile
        // destroyed below.
        shown.SetParent(nullptr, true);
        world.Destroy(&shown, HitEffectTime);
    }
    alive->TakeDamage(_damage);
    world.Destroy(&node());
}

} // namespace Fenwold
