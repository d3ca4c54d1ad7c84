#pragma once

#include "game/arena/Parent.h"

#include <map>

namespace Fenwold {

class ParentEnemy;
class ParticleEffect;
class Rigidbody;

// A player squad steered by the on-screen joystick (InputHandler's MoveDirection and
// Stop): its body moves by velocity, and touching a living enemy squad starts a fight with
// it. The arena flow creates none by default; a stage that wants one wires the joystick
// to Move / Stop and the fight and death events to the army.
class ParentPlayer : public ComponentOf<ParentPlayer, Parent> {
public:
    // Own creatures, the enemy's creatures, the enemy squad.
    Event<const std::vector<Ref<Creature>>&, const std::vector<Ref<Creature>>&, ParentEnemy&> OnStartFight;
    Event<ParentPlayer&> OnDie;
    // A Box touched: its position and 1.
    Event<glm::vec3, float> OnTakeBox;

    // Each creature's formation node.
    std::map<const Creature*, Ref<Node>> creaturePositionNode;

    /// @name Authored
    /// @{
    Ref<Rigidbody> _rigidbody;
    Ref<CapsuleCollider> _collisionCollider;
    Ref<ParticleEffect> _particleRage;
    /// @}

    // AddCreature, the creature's death noted for the next win, its node recorded.
    void AddCreaturePosition(Creature& creature, Node& position);
    // The ground the rage effect collides with.
    void Initialize(Node& ground);
    // Ignored while fighting; otherwise the body's velocity is direction × speed.
    void Move(const glm::vec3& direction) override;
    // The body stands still.
    void Stop();
    // At zero or below: every sequence of the squad stops and OnDie is raised.
    void CheckDie(int health) override;
    // The base, and the solid body's radius becomes the table's capsule radius.
    void UpdateCenter(glm::vec3& centre) override;
    // The dead of the fight are dropped, the squad gathers at its creatures' centre and
    // walks again: marker shown, agents back, every creature out of its fight and idle.
    void OnWin();

    bool IsFighting() const { return _isFighting; }
    Node* Ground() const { return _ground.Get(); }
    const std::vector<Ref<Creature>>& CreaturesDie() const { return _creaturesDie; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void TryStartFight(Collider& other);

    std::vector<Ref<Creature>> _creaturesDie;
    Ref<Node> _ground;
    bool _isFighting = false;
};

} // namespace Fenwold
