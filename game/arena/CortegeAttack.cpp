/*
 * Turns the turret toward a point step by step and then fires one shell. Awake fixes the damage
 * from the save record, Init swaps in the shown tank's bones, and Shoot starts an Aim sequence
 * that finishes in SpawnShell. The end of the level is checked before, during and after the turn.
 */
#include "game/arena/CortegeAttack.h"

#include "game/arena/BezierMotion.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeProjectile.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void CortegeAttack::Awake() {
    const Cortege* cortege = _cortege.Get();
    if (const Fenwold::CortegeData* data = cortege ? cortege->CortegeData() : nullptr) {
        _damage = Extensions::LinearCount(data->DamageBasic, data->DamageMultimpier,
                                          PlayerDataManager::SaveFile().cortegePower);
    }
}

void CortegeAttack::Init(Node* turretBone, Node* projectailSpawnpoint) {
    _turret = turretBone;
    _projectailSpawnpoint = projectailSpawnpoint;
}

void CortegeAttack::Shoot(const glm::vec3& target) {
    if (!GameManagerStatics::IsEndGame) {
        StartSequence(Aim(target));
    }
}

// The target is copied because the coroutine goes on after Shoot has returned, when a reference
// could dangle.
Sequence CortegeAttack::Aim(glm::vec3 target) {
    const glm::quat start = _turret ? _turret->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (float i = 0.0f; i < 1.0f; i += AimStep) {
        // The gun holds its fire once the level has ended.
        if (GameManagerStatics::IsEndGame) {
            co_return;
        }
        if (Node* turret = _turret.Get()) {
            // The look rotation is worked out anew each step because the gun's own node may move
            // during the turn, while the starting rotation stays fixed.
            const glm::quat look = Node::LookRotation(target - node().position());
            turret->SetRotation(BezierMotion::Nlerp(start, look, i));
        }
        co_await WaitForFixedUpdate();
    }
    if (!GameManagerStatics::IsEndGame) {
        SpawnShell();
    }
}

void CortegeAttack::SpawnShell() {
    Node* muzzle = _projectailSpawnpoint.Get();
    CortegeProjectile* prefab = _cortegeProjectilePrefab.Get();
    if (!muzzle || !prefab || !scene()) {
        return;
    }
    Node& shell = scene()->Instantiate(prefab->node(), muzzle);
    if (CortegeProjectile* projectile = shell.GetComponent<CortegeProjectile>()) {
        projectile->Initialize(_damage);
    }
    // Detaching comes last: the shell starts from the muzzle's place and facing but no longer
    // rides along with the turret.
    shell.SetParent(nullptr, true);
}

} // namespace Fenwold
