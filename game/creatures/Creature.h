#pragma once

#include "game/creatures/AliveCreature.h"
#include "game/creatures/CreatureStrategy.h"
#include "game/creatures/FightMode.h"
#include "game/data/CreatureData.h"
#include "game/data/CreatureStats.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

class Animator;
class ApperanceEffect;
class AttackOnAnim;
class DissolveEffect;
class HealthBar;
class NavMeshAgent;
class Node;
class ParentEnemy;
class ParticleEffect;

// One combat unit: a lobby creature on a board cell, a player unit out of the cortege, or
// an enemy creature of a squad. Its kind (CreatureData) gives its stats and its skin; its
// fight behaviour is a CreatureStrategy run every frame.
//
// Template layout it relies on: the root node carries this component, a BoxCollider (taken
// away at death), a NavMeshAgent, a DissolveEffect and an ApperanceEffect; `_visual` is a
// child holding the skin model as its first child; the skin model carries a
// CreatureSkinContainer, its first child the Animator, and for kinds that attack on
// animation an AttackOnAnim on or below the skin model.
//
//   Node& node = scene.Instantiate(*creatureTemplate, position, rotation);
//   Creature& c = *node.GetComponent<Creature>();
//   c.ApplyNewData(kind);      // stats, skin, hit-moment binding
//   c.Initialize(false);       // an enemy: halved health and damage
//
// Appearance: the fade-in runs from the first fixed step after the creature started (its
// first frame in play), once its skin has started too; the dissolve starts right after
// its death and removes its node 7 s later, so no body stays on the field. A hit moment of the attack
// animation releases exactly one projectile, however often the binding was prepared. Main thread only.
class Creature : public ComponentOf<Creature, AliveCreature> {
public:
    // The largest damage, used to remove an enemy at once; it pays no coins.
    static constexpr int InstantRemoval = 2147483647;
    // At or below this rangeCreature a kind fights as melee; from 10 up as ranged.
    static constexpr int MeleeRangeLimit = 9;

    /// @name Events (multicast, in subscription order)
    /// @{
    Event<Creature&> OnDie;
    // The creature needs a target: Target() read while empty, or the target found dead.
    Event<Creature&> OnGetNewTarget;
    Event<Creature&> OnGameStart;
    Event<Creature&> OnGameEnd;
    // The next kind reached for the first time by an Upgrade.
    Event<const CreatureData*> OnUnlock;
    Event<> OnSaveNeeded;
    Event<> OnUpgrade;
    // After every health change but healing: enemy halving, each hit, death.
    Event<> ChangeHealth;
    Event<> OnTakeDamage;
    Event<> OnBackToCortege;
    Event<> OnTakeBoost;
    /// @}

    // The current target; may be empty.
    Ref<AliveCreature> target;
    // Authored.
    Ref<NavMeshAgent> navMeshAgent;
    // Strategy and end-of-game trigger changes go to the diagnostic console.
    bool debug = false;

    /// @name Authored
    /// @{
    const CreatureData* _data = nullptr;
    // Holds the skin model as its first child.
    Ref<Node> _visual;
    Ref<HealthBar> _healthBar;
    // Where projectiles start; the creature's own node when empty. A skin model with a
    // CustomProjectailSpawnpoint overrides it with the marker's point while worn.
    Ref<Node> _projectileSpawnPoint;
    // One of them plays on each melee attack.
    std::vector<Ref<ParticleEffect>> _effectsMelleeHit;
    Ref<ParticleEffect> _healEffectOneTime;
    // Template shown for 1 s where the creature upgrades.
    Ref<Node> _vfx;
    Ref<ParticleEffect> _particleMoveEffect;
    Ref<Fenwold::DissolveEffect> _dissolveEffect;
    Ref<Fenwold::ApperanceEffect> _apperanceEffect;
    /// @}

    Creature() = default;
    Creature(const Creature& other);

    /// @name Operations
    /// @{
    // Makes the creature this kind: full stats, alive, the kind's skin (replacing the old
    // one), the hit-moment binding. Nothing for a null kind.
    void ApplyNewData(const CreatureData* data);
    // Sets the team; an enemy (false) gets health / 2 and max(1, damage / 2), truncated,
    // and raises ChangeHealth. The healing cap stays the kind's full health.
    void Initialize(bool team);
    // A lobby creature: its navigation agent is disabled.
    void InitializeLobby();
    // Stores the strategy (dropping the old one) and marks the creature as fighting.
    void ChangeStrategyTo(std::unique_ptr<CreatureStrategy> strategy);
    // One attack when the cooldown allows, the creature is alive and its kind does not
    // attack on animation: asks for a new target when the target is dead, starts the
    // cooldown, plays a melee hit effect for a melee kind, releases a projectile.
    void Attack();
    // Health -= amount (no lower bound), shows and fills the bar, pays `amount` coins for
    // a hit on an enemy (unless InstantRemoval), raises ChangeHealth and OnTakeDamage, and
    // dies at 0 or below. Nothing once dead.
    void TakeDamage(int amount) override;
    // Once: health 0, ChangeHealth, agent off, not alive, box collider removed, "DIE",
    // bar hidden, OnDie; then the dissolve starts.
    void Die() override;
    // Plays the heal effect; health = clamp(health + points, 0, MaxHealth()). Raises nothing.
    void Heal(int points);
    // The result of a merge: the next kind of the chain, unlocking it the first time
    // (save record) and raising OnUnlock, OnUpgrade and OnSaveNeeded. Nothing for a last kind.
    void Upgrade();
    // Raises OnBackToCortege, then destroys the creature's node.
    void BackToCortege();
    void EndFight() { _isStartFight = false; }
    void EndGame() { _isEndGame = true; }
    void AddParentEnemy(Ref<Fenwold::ParentEnemy> parent) { _parentEnemy = parent; }
    /// @}

    /// @name Reads
    /// @{
    // The target; when empty, OnGetNewTarget is raised first so a subscriber can fill it.
    AliveCreature* Target();
    // rangeCortege against the cortege, rangeCreature against anything else (or nothing).
    float Range() const;
    // The kind's creatureID; empty without a kind.
    const std::string& ID() const;
    bool CanUpgrade() const { return _data && _data->upgradedCreature; }
    bool IsMelee() const { return _stats.rangeCreature <= MeleeRangeLimit; }
    // The skin's animation controller, found on first use (and again after the skin
    // changed); finding it prepares the hit-moment binding. nullptr without one.
    Animator* Anim();
    const CreatureData* Data() const { return _data; }
    const CreatureStats& Stats() const { return _stats; }
    int MaxHealth() const { return _maxHealth; }
    const Ref<Fenwold::ParentEnemy>& ParentEnemy() const { return _parentEnemy; }
    FightMode FightModeCurrent() const { return _fightModeCurrent; }
    void SetFightMode(FightMode mode) { _fightModeCurrent = mode; }
    const Ref<Fenwold::DissolveEffect>& DissolveEffect() const { return _dissolveEffect; }
    const Ref<Fenwold::ApperanceEffect>& ApperanceEffect() const { return _apperanceEffect; }
    CreatureStrategy* Strategy() const { return _strategy.get(); }
    bool isStartFight() const { return _isStartFight; }
    bool isLobbyCreature() const { return _isLobbyCreature; }
    bool isEndGame() const { return _isEndGame; }
    bool canAttack() const { return _canAttack; }
    bool attackOnAnim() const { return _attackOnAnim; }
    /// @}

    // Sets `trigger` on the controller unless its current state is `state`.
    void TriggerUnlessIn(std::string_view trigger, std::string_view state);

    void Start() override;
    void Update() override;

private:
    // Creates the kind's projectile at the spawn point and initialises it; skipped when
    // the template is missing.
    void ReleaseProjectile();
    void RefreshStats();
    void ChangeSkin();
    void PrepareHitMomentBinding();
    Sequence Cooldown();

    CreatureStats _stats;
    int _maxHealth = 0;
    bool _isAlive = true;
    bool _dying = false;
    bool _canAttack = true;
    float _cooldown = 0.0f; // seconds
    std::unique_ptr<CreatureStrategy> _strategy;
    // Strategies replaced while one of them acts; dropped after it returns.
    std::vector<std::unique_ptr<CreatureStrategy>> _retired;
    bool _acting = false;
    bool _isStartFight = false;
    bool _isLobbyCreature = false;
    bool _isEndGame = false;
    bool _attackOnAnim = false;
    FightMode _fightModeCurrent = FightMode::Creature;
    Ref<Fenwold::ParentEnemy> _parentEnemy;
    Ref<Animator> _animator;
    // The AttackOnAnim the projectile release is subscribed to (one subscription at most).
    Ref<AttackOnAnim> _boundAttack;
    // The worn skin's CustomProjectailSpawnpoint point, when it has one.
    Ref<Node> _skinSpawnPoint;
};

} // namespace Fenwold
