#pragma once

#include "game/arena/BezierPath.h"
#include "game/arena/SideToTurn.h"
#include "game/core/GameState.h"
#include "game/creatures/AliveCreature.h"
#include "game/data/CortegeData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

class Animator;
class BezierFollower;
class Collider;
class Creature;
class CortegeAttack;
class Node;
class ParticleEffect;
class PowerUI;
class Rigidbody;
class Tank;

// The player's armoured convoy: the lobby's upgrade preview and, in an arena, the vehicle
// that drives the stage's road, carries the army, takes the squads' hits and reports the
// level's end (Result: Win at the road's end, Lose when destroyed during a fight).
//
// Template layout: the root carries this, a BezierFollower, a trigger collider (the
// volume squads touch), a Rigidbody and the CortegeAttack; `tanks` are the tank models by
// tier (one shown), `armors` the armour pieces (at most one shown).
//
//   Cortege& cortege = ...;               // created from the template
//   cortege.SetPowerUI(label);            // before Init(true)
//   cortege.Init(true);                   // health, tutorial mode, road end, look
//   cortege.StartMove(road.Paths());      // when the game starts
//
// The look by the save record's cortegeLevel L, with T tank models: tank L / 3 and armour
// none, armors[0], armors[1] for L mod 3 = 0, 1, 2; once L / 3 reaches T (maxValue, never
// cleared), tank T − 1 and the last armour.
class Cortege : public ComponentOf<Cortege, AliveCreature> {
public:
    // While the tutorial runs, health never drops below this share of HealthBasic.
    static constexpr float TutorialHealthFloor = 0.67f;
    static constexpr float HealFactor = 1.5f;

    /// @name Events
    /// @{
    // Every fixed step, with the world position.
    Event<glm::vec3> OnUpdatePosition;
    // A turn announcement; the arena turns its camera on it. Nothing raises it.
    Event<SideToTurn> OnRotate;
    // A squad reached the cortege: the cortege and the squad's creatures.
    Event<Cortege&, const std::vector<Ref<Creature>>&> StartAttackCortege;
    Event<GameResult> Result;
    // Every hit taken while alive.
    Event<> OnTakeDamage;
    /// @}

    /// @name Authored
    /// @{
    const Fenwold::CortegeData* _cortegeData = nullptr;
    Ref<Rigidbody> _rigidbody;
    Ref<Node> _spawnpointPlayer;
    Ref<Fenwold::CortegeAttack> _cortegeAttack;
    Ref<BezierFollower> _bezierFollower;
    std::vector<Ref<Node>> armors;
    std::vector<Ref<Tank>> tanks;
    Ref<ParticleEffect> healParticle;
    /// @}

    // Set once cortegeLevel asks for more tank tiers than exist; never cleared.
    bool maxValue = false;

    /// @name Operations
    /// @{
    // `arena`: health and its cap = CountHP(), shown on the overlay (attach it first).
    // Then the tutorial mode from the save record, one more subscription of the road's end
    // to the follower's OnFinish (every call adds one), and the tank model and armour.
    void Init(bool arena);
    // HealthBasic + HealthMultiplier × the save record's cortegeHealth.
    int CountHP() const;
    // Trigger "MOVE" and follow the road, as a sequence of this component.
    void StartMove(std::vector<BezierPath> paths);
    // The overlay shows the health.
    void StartFight();
    // Trigger "MOVE" on the tank.
    void EndFight();
    // Forgets the squad (the component that implements CortegeAttacker); EndFight when
    // no squad is left. A squad it does not know is ignored.
    void EnemyDestroyed(const Ref<Component>& squad);
    // Nothing once dead. Raises OnTakeDamage, loses `amount` (held at the tutorial floor
    // in tutorial mode), shows it, and calls Die at 0 or below.
    void TakeDamage(int amount) override;
    // Only while alive and while the game state is ON: Result(Lose), not alive, node
    // deactivated (ending the road). Otherwise nothing, whatever the health.
    void Die() override;
    // health × 1.5 truncated, then clamped to 0..the cap; shown.
    void Heal();
    // Stores the overlay and shows the health.
    void SetPowerUI(PowerUI* powerUI);
    void UpdateOccupancy(int count);
    // Makes the body kinematic.
    void OnLoseGame();
    /// @}

    /// @name Reads
    /// @{
    const Fenwold::CortegeData* CortegeData() const { return _cortegeData; }
    Node* SpawnpointPlayer() const { return _spawnpointPlayer.Get(); }
    Fenwold::CortegeAttack* CortegeAttack() const { return _cortegeAttack.Get(); }
    int Health() const { return _health; }
    int MaxHealth() const { return _maxHealth; }
    bool IsTutorialMode() const { return _isTutorialMode; }
    // The tank model shown (index into `tanks`), or −1 before Init.
    int TankShown() const { return _tankShown; }
    // The armour piece shown (index into `armors`), or −1 for none.
    int ArmorShown() const;
    Animator* TankAnimator() const;
    // Squads attacking now.
    std::size_t EnemiesFightWithMe() const { return _enemiesFightWithMe.size(); }
    /// @}

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void SetTank(int tierNumber);
    void SetArmor();
    void GameWin();
    void ShowHealth();

    int _health = 0;
    int _maxHealth = 0;
    Ref<Animator> _animator;
    Ref<PowerUI> _powerUI;
    // The squads attacking the cortege, as their components.
    std::vector<Ref<Component>> _enemiesFightWithMe;
    bool _isTutorialMode = false;
    int _tankShown = -1;
};

} // namespace Fenwold
