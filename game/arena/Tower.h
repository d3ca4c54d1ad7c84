#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Animator;
class Collider;
class Node;
class ParticleEffect;
class Slave;
class SlaveFinishPositions;

// An enemy tower of a stage, holding captives. A tap is taken only while the level runs
// (GameManagerStatics::ArenaInPlay); an accepted tap raises OnTapMe (the arena makes the
// cortege's gun shoot at the tower) and starts a cooldown during which taps are ignored;
// every shell hit (TakeDamage) ends the cooldown at once. At zero health the tower
// falls for good: OnDie, OnSlavesFreedom, the captives run to their finish places, the
// collider goes off and the animator gets "DESTROY".
//
//   tower.SpawnSlaves();                      // arena start-up
//   tower.OnDie.Add(&arena, [&] { ... });
//   tower.TakeDamage(40);                     // from the cortege's shell
class Tower : public ComponentOf<Tower> {
public:
    static constexpr int BaseHealth = 50;
    // Extra health per displayed level number above 1.
    static constexpr int HealthPerLevel = 20;
    // Cooldown length in cooldown units; each fixed step adds CooldownStep.
    static constexpr float CooldownDamage = 2.0f;
    static constexpr float CooldownStep = 0.01f;

    Event<> OnTapMe;
    // With the tower's captive count.
    Event<int> OnSlavesFreedom;
    Event<> OnDie;
    Event<> OnTakeDamage;

    // Health = BaseHealth + HealthPerLevel × (fakeLevelNumber − 1), from the save record: 50 on
    // level 1, 70 on level 2, 250 on level 11.
    void Awake() override;
    void OnTap() override;

    // Creates captive i from `_slavePrefab` under `_slavesTransform[i]`, for i below
    // `_slavesCount`. A missing place or template leaves that captive out.
    void SpawnSlaves();
    // A shell hit: OnTakeDamage, health −= damage, the hit effect, the cooldown ended (the
    // tower is tappable again at once); at zero health or below the tower falls, otherwise
    // the animator gets "TAKEDAMAGE". A fallen tower ignores it.
    void TakeDamage(int damage);
    // OnSlavesFreedom with the captive count, then each captive, in creation order, runs
    // to the next place of `_slaveFinishPositions` (one without a place stays put).
    void SlavesFree();

    int SlavesCount() const { return _slavesCount; }
    int Health() const { return _health; }
    bool ReadyToTakeDamage() const { return _readyToTakeDamage; }
    bool Fallen() const { return _fallen; }
    const std::vector<Ref<Slave>>& SlavesInTower() const { return _slavesInTower; }

    // Authored.
    Ref<Collider> _collider;
    Ref<Animator> _animator;
    Ref<ParticleEffect> fxDamage;
    // Played as it falls: its dust, and the light over its freed captives.
    Ref<ParticleEffect> fxDust;
    Ref<ParticleEffect> fxFreed;
    int _slavesCount = 0;
    std::vector<Ref<Node>> _slavesTransform;
    Ref<Node> _slavePrefab;
    Ref<SlaveFinishPositions> _slaveFinishPositions;

private:
    Sequence Cooldown();
    void Die();

    int _health = BaseHealth;
    bool _readyToTakeDamage = true;
    float _cooldownDamage = CooldownDamage;
    bool _fallen = false;
    std::vector<Ref<Slave>> _slavesInTower;
};

} // namespace Fenwold
