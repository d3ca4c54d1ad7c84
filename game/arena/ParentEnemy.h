#pragma once

#include "game/arena/CortegeAttacker.h"
#include "game/arena/Parent.h"

namespace Fenwold {

class Camera;
class Cortege;
class NavMeshAgent;
class Renderer;

// An enemy squad: walks the navigation mesh toward the cortege as one body, its creatures
// children of its node; when it touches the cortege or is tapped its fight starts: the
// agent stops, the creatures are released to fight on their own, and follow loops keep
// the node (marker, overlay, contact volume) at their centre.
//
//   squad.Initialize(creature, k, cortege, camera);   // for creature k = 0, 1, ...
//   squad.GetFreePosition(creature, slot);            // then place the creature at slot
//   squad.AddCreature(creature);
//   squad.UpdateCenter(centre);                        // once all are in
//
// OnDie is raised by every power recomputation that finds the health at zero, not just
// the first: a listener that must act once unsubscribes itself. Each tap raises OnTapMe
// and starts one more follow loop; taps are taken only while the level runs.
class ParentEnemy : public ComponentOf<ParentEnemy, Parent>, public CortegeAttacker {
public:
    Event<ParentEnemy&> OnDie;
    Event<ParentEnemy&> OnTapMe;

    /// @name Authored
    /// @{
    // The tutorial's tap prompt above the squad; shown while the tutorial runs.
    Ref<Node> targetEnemyUI;
    Ref<NavMeshAgent> _navMeshAgent;
    Ref<Renderer> _ringRenderer;
    /// @}

    // Hides the prompt, makes `creature` the occupier of slot `slot` (nothing for a slot
    // the template lacks), lists it among the creatures it was given, remembers the
    // cortege, shows the prompt while the tutorial is not passed, and walks at the cortege.
    void Initialize(Creature& creature, int slot, Cortege* cortege, Camera* camera);
    // Walks toward the cortege's node.
    void SelectTarget();

    // One more follow loop, the agent off, fighting, and every creature moved from the
    // squad's node to the scene's root where it stands.
    void StartFight() override;
    std::vector<Ref<Creature>> SquadCreatures() const override { return creatures; }
    // At zero or below: dead, contact volume off, prompt hidden, OnDie raised.
    void CheckDie(int health) override;
    // The base, and the agent's radius becomes the table's capsule radius.
    void UpdateCenter(glm::vec3& centre) override;

    /// @name Reads
    /// @{
    Renderer* RingRenderer() const { return _ringRenderer.Get(); }
    const std::vector<Ref<Creature>>& ChilrenCreatures() const { return _chilrenCreatures; }
    bool IsDie() const { return _isDie; }
    bool IsFighting() const { return _isFighting; }
    Cortege* GetCortege() const;
    NavMeshAgent* GetNavMeshAgent() const { return _navMeshAgent.Get(); }
    /// @}

    void FixedUpdate() override;
    void OnTap() override;
    // Every creature the squad was given, and every one still listed, dies with it.
    void OnDestroy() override;

private:
    void ShowPrompt(bool shown);

    std::vector<Ref<Creature>> _chilrenCreatures;
    bool _isDie = false;
    bool _isFighting = false;
    Ref<Cortege> _cortege;
    Ref<Node> _target;
};

} // namespace Fenwold
