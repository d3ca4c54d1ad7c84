#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// A creature's attack in flight: it flies straight along the facing it was made with and
// damages the first AliveCreature of the other team whose collider touches its trigger.
// Friends, scenery and anything without an AliveCreature are passed through.
//
//   Node& shot = scene.Instantiate(*projectileTemplate, spawn.position(), spawn.rotation());
//   shot.GetComponent<Projectile>()->Init(damage, lifeTime, speed, inPlayerTeam);
//
// A projectile that hits nothing is removed once `_lifeTime` seconds of game time have
// passed since it was made (0.1 s for one never initialised), so an arena never gathers
// strays. The template carries a BoxCollider and a Rigidbody on the same node.
class Projectile : public ComponentOf<Projectile> {
public:
    // Authored, optional: shown for 1 s where the projectile hits, with its facing.
    Ref<Node> _effectAfterHit;

    // Damage on a hit, seconds to live, world units per second, the shooter's side.
    void Init(int damage, float lifeTime, float speed, bool playerTeam);

    int damage() const { return _damage; }
    float lifeTime() const { return _lifeTime; }
    float speed() const { return _speed; }
    bool playerTeam() const { return _playerTeam; }

    // Makes its collider a trigger and turns its body's gravity off.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<BoxCollider> _collider;
    Ref<Rigidbody> _rb;
    int _damage = 1;
    float _lifeTime = 0.1f;
    float _speed = 0.0f;
    bool _playerTeam = false;
    float _age = 0.0f;
};

} // namespace Fenwold
