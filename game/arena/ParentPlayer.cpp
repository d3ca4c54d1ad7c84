/*
 * Moves a player squad by velocity and carries it through its fights. A contact with a living
 * enemy squad sets `_isFighting`, which blocks Move and further fights until OnWin clears it.
 * Deaths in between are only noted in `_creaturesDie`; OnWin then removes those creatures,
 * regathers the squad and sets it walking again.
 */
#include "game/arena/ParentPlayer.h"

#include "game/arena/Box.h"
#include "game/arena/ParentEnemy.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/Creature.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Fenwold {

void ParentPlayer::AddCreaturePosition(Creature& creature, Node& position) {
    AddCreature(creature);
    creature.OnDie.Add(this, [this](Creature& dead) { _creaturesDie.emplace_back(&dead); });
    creaturePositionNode[&creature] = &position;
}

void ParentPlayer::Initialize(Node& ground) {
    _ground = &ground;
}

void ParentPlayer::Move(const glm::vec3& direction) {
    if (_isFighting) {
        return;
    }
    if (Rigidbody* body = _rigidbody.Get()) {
        // The length of `direction` scales the speed: at the default 5, a length of 0.5 gives 2.5
        // units per second.
        body->SetVelocity(direction * _speed);
    }
}

void ParentPlayer::Stop() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
    }
}

void ParentPlayer::CheckDie(int health) {
    if (health > 0) {
        return;
    }
    StopAllSequences();
    // The stopped follow loops are no longer running, so the count is reset here by hand to keep
    // FollowLoops() true.
    _followLoops = 0;
    OnDie.Invoke(*this);
}

void ParentPlayer::UpdateCenter(glm::vec3& centre) {
    Parent::UpdateCenter(centre);
    if (CapsuleCollider* body = _collisionCollider.Get()) {
        // The solid body takes the table radius itself, while the base's contact volume is wider
        // by ContactFactor: a radius of 2 gives 2.4 for contact.
        body->SetRadius(GetCapsuleRadius());
    }
}

void ParentPlayer::OnWin() {
    StopAllSequences();
    _followLoops = 0;
    Scene* world = scene();
    for (const Ref<Creature>& dead : _creaturesDie) {
        Creature* c = dead.Get();
        std::erase(creatures, dead);
        if (c && world) {
            // The map is keyed by raw pointer, so the entry goes before the creature's node is
            // destroyed.
            creaturePositionNode.erase(c);
            world->Destroy(&c->node());
        }
    }
    _creaturesDie.clear();
    glm::vec3 centre;
    // Must follow the removal above, or the dead would still pull the centre and count toward the
    // marker and radius.
    FindCenter(centre);
    node().SetPosition(centre);
    UpdateCenter(centre);
    _isFighting = false;
    StartMove();
    // A copy, so that calls into the creatures may change `creatures` without upsetting the loop.
    const std::vector<Ref<Creature>> living = creatures;
    for (const Ref<Creature>& creature : living) {
        if (Creature* c = creature.Get()) {
            if (NavMeshAgent* agent = c->navMeshAgent.Get()) {
                agent->SetStopped(false);
            }
            c->EndFight();
            if (Animator* animator = c->Anim()) {
                animator->SetTrigger("IDLE");
            }
        }
    }
}

void ParentPlayer::TryStartFight(Collider& other) {
    if (_isFighting || GameManagerStatics::IsEndGame) {
        return;
    }
    ParentEnemy* enemy = other.node().GetComponent<ParentEnemy>();
    if (!enemy || enemy->IsDie()) {
        return;
    }
    // Raised before the event, so a contact reported while the listeners run cannot start a second
    // fight.
    _isFighting = true;
    const Ref<ParentPlayer> self(this);
    const Ref<ParentEnemy> foe(enemy);
    // Listeners may destroy either squad, so both are held by reference and checked again before
    // their StartFight.
    OnStartFight.Invoke(creatures, enemy->ChilrenCreatures(), *enemy);
    if (!self) {
        return;
    }
    StartFight();
    if (ParentEnemy* e = foe.Get()) {
        e->StartFight();
    }
}

void ParentPlayer::OnTriggerEnter(Collider& other) {
    TryStartFight(other);
    // Boxes are reported whether or not the squad is fighting.
    if (const Box* box = other.node().GetComponent<Box>()) {
        OnTakeBox.Invoke(box->node().position(), 1.0f);
    }
}

void ParentPlayer::OnTriggerStay(Collider& other) {
    // Retries on lasting contact: an enemy touched during another fight is taken on after OnWin
    // without having to leave and enter again.
    TryStartFight(other);
}

} // namespace Fenwold
