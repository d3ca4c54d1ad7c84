#pragma once

#include "game/arena/CreaturePosition.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

class CapsuleCollider;
class Creature;
class Node;
class PowerUI;
class SkinnedMeshRenderer;

// A squad: a node carrying its creatures, its formation slots, a red ground marker sized to
// the number of creatures, a contact volume and a power overlay. The power (summed health
// and damage of `creatures`) is recomputed whenever one of them changes health; the squad
// is dead when the summed health reaches zero (CheckDie, decided by the kind of squad).
//
//   squad.GetFreePosition(creature, slot);   // false when every slot is taken
//   squad.AddCreature(creature);             // its health changes now recompute the power
//   squad.UpdateCenter(centre);              // marker and contact volume follow the count
class Parent : public Component {
public:
    // Follow loop: the most the node moves toward its creatures' centre per fixed step.
    static constexpr float FollowStep = 0.5f;
    // The contact volume is this much wider than the table's capsule radius.
    static constexpr float ContactFactor = 1.2f;

    // Raised with health + damage of the squad at every power recomputation.
    Event<int> OnUpdatePower;

    // The squad's creatures, created empty; the arena army takes the dead ones out.
    std::vector<Ref<Creature>> creatures;

    /// @name Authored
    /// @{
    std::vector<CreaturePosition> _creaturePositions;
    Ref<SkinnedMeshRenderer> _redZone;
    // Walking speed of a player squad, units per second.
    float _speed = 5.0f;
    Ref<CapsuleCollider> _capsuleCollider;
    /// @}

    // Starts one more follow loop (they never end by themselves and run side by side).
    virtual void StartFight();
    // Shows the red marker.
    virtual void StartMove();
    // Turns every creature to face `direction`.
    virtual void Move(const glm::vec3& direction);
    // Binds the creature's health changes to UpdateCreaturePower and lists it.
    virtual void AddCreature(Creature& creature);
    // Sums damage and health (health clamped to 0 .. 2147483647), raises OnUpdatePower,
    // shows the numbers on the overlay and calls CheckDie with the health.
    virtual void UpdateCreaturePower();
    virtual void CheckDie(int health) = 0;
    // Places the marker and the contact volume for the creature count; `centre` gets the
    // centre of the creatures at the height of the last one.
    virtual void UpdateCenter(glm::vec3& centre);
    // The first slot without an occupier gets `occupier`; `slot` its node. False (slot
    // nullptr) when every slot is taken.
    virtual bool GetFreePosition(Creature& occupier, Node*& slot);

    // The middle of the creatures' x and z extent at the node's own height; (0, 0, 0)
    // without creatures.
    void FindCenter(glm::vec3& centre) const;
    // The tables by creature count: the marker's blend-shape weight and the capsule radius.
    static float GetZoneScale(std::size_t count);
    static float GetCapsuleRadius(std::size_t count);
    float GetCapsuleRadius() const { return GetCapsuleRadius(creatures.size()); }

    const std::vector<CreaturePosition>& CreaturePositions() const { return _creaturePositions; }
    PowerUI* GetPowerUI() const { return _powerUI.Get(); }
    void SetPowerUI(PowerUI* powerUI);
    // Follow loops running now.
    int FollowLoops() const { return _followLoops; }

protected:
    Parent() = default;
    Parent(const Parent&) = default;
    Sequence Follow();

    Ref<PowerUI> _powerUI;
    int _followLoops = 0;
};

} // namespace Fenwold
