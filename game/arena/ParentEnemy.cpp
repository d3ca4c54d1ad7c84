/*
 * Drives an enemy squad from set-up to death. While its agent is enabled, each fixed step re-aims
 * it at the cortege's node; StartFight, reached by a tap or from a player squad's contact,
 * switches the agent off and so ends the pursuit. Health changes arrive through the base's power
 * recomputation, which calls CheckDie. Two lists are kept apart: `_chilrenCreatures`, filled by
 * Initialize, and `creatures`, filled by AddCreature, so set-up needs both calls for each
 * creature.
 */
#include "game/arena/ParentEnemy.h"

#include "game/arena/Cortege.h"
#include "game/arena/TargetEnemyUI.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/Creature.h"
#include "game/creatures/TapPulse.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/anim/Animator.h"
#include "platform/device/Sound.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void ParentEnemy::Initialize(Creature& creature, int slot, Cortege* cortege, Camera* camera) {
    ShowPrompt(false);
    // An index outside the slots skips only the occupation; the creature is still listed below.
    // With 5 slots, 4 passes and 5 does not.
    if (slot >= 0 && slot < static_cast<int>(_creaturePositions.size())) {
        _creaturePositions[std::size_t(slot)].OccupyPosition(Ref<Creature>(&creature));
    }
    _chilrenCreatures.emplace_back(&creature);
    _cortege = cortege;
    if (!PlayerDataManager::SaveFile().tutorialPassed) {
        // The prompt counts the creatures the squad holds so far.
        TargetEnemyUI* prompt = targetEnemyUI ? targetEnemyUI->GetComponent<TargetEnemyUI>() : nullptr;
        if (prompt) {
            // Counted after the creature was listed, so the third call passes 3.
            prompt->Init(camera, static_cast<int>(_chilrenCreatures.size()));
        } else {
            ShowPrompt(true);
        }
    }
    SelectTarget();
}

void ParentEnemy::SelectTarget() {
    Cortege* cortege = _cortege.Get();
    _target = cortege ? &cortege->node() : nullptr;
}

Cortege* ParentEnemy::GetCortege() const {
    return _cortege.Get();
}

void ParentEnemy::StartFight() {
    Parent::StartFight();
    if (NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
    _isFighting = true;
    // A copy: releasing a creature does not change the list, but a listener might.
    const std::vector<Ref<Creature>> released = creatures;
    // Only creatures still parented to this node are released, so a second tap leaves those
    // already freed where they are.
    for (const Ref<Creature>& creature : released) {
        if (Creature* c = creature.Get(); c && c->node().parent() == &node()) {
            c->node().SetParent(nullptr, true);
        }
    }
}

void ParentEnemy::CheckDie(int health) {
    if (health > 0) {
        return;
    }
    // Set before OnDie is raised, so listeners already read IsDie() as true and ParentPlayer
    // refuses a new fight with this squad.
    _isDie = true;
    if (CapsuleCollider* capsule = _capsuleCollider.Get()) {
        capsule->SetEnabled(false);
    }
    ShowPrompt(false);
    OnDie.Invoke(*this);
}

void ParentEnemy::UpdateCenter(glm::vec3& centre) {
    Parent::UpdateCenter(centre);
    if (NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetRadius(GetCapsuleRadius());
    }
}

void ParentEnemy::FixedUpdate() {
    NavMeshAgent* agent = _navMeshAgent.Get();
    // The destination is renewed every step because the cortege moves; once StartFight has
    // disabled the agent, this test fails.
    if (_cortege && agent && agent->isActiveAndEnabled()) {
        if (const Node* target = _target.Get()) {
            agent->SetDestination(target->position());
        }
    }
    if (_isFighting) {
        return;
    }
    for (const Ref<Creature>& creature : creatures) {
        if (Creature* c = creature.Get()) {
            c->TriggerUnlessIn("MOVE", "MOVE");
        }
    }
}

void ParentEnemy::OnTap() {
    // As towers and pick-ups: no tap during the intro or once the level has ended.
    if (!GameManagerStatics::ArenaInPlay()) {
        return;
    }
    // A listener of OnTapMe may destroy the squad; the reference tells whether it still exists
    // before more members are used.
    const Ref<ParentEnemy> self(this);
    Sound::Play(SoundNames::Tap);
    if (Renderer* ring = RingRenderer()) {
        TapPulse::Play(ring->node());
    }
    OnTapMe.Invoke(*this);
    if (!self) {
        return;
    }
    StartFight();
    if (!PlayerDataManager::SaveFile().tutorialPassed) {
        ShowPrompt(false);
    }
}

void ParentEnemy::OnDestroy() {
    // Copies: each death reaches the arena army, which takes the dead out of `creatures`.
    const std::vector<Ref<Creature>> given = _chilrenCreatures;
    for (const Ref<Creature>& creature : given) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
    // Copied only after the first loop, so creatures that those deaths removed from `creatures`
    // are not visited again.
    const std::vector<Ref<Creature>> listed = creatures;
    for (const Ref<Creature>& creature : listed) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
}

void ParentEnemy::ShowPrompt(bool shown) {
    // SetActive is called only on a real change, and a squad without a prompt is left alone.
    if (Node* prompt = targetEnemyUI.Get(); prompt && prompt->activeSelf() != shown) {
        prompt->SetActive(shown);
    }
}

} // namespace Fenwold
