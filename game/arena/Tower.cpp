#include "game/arena/Tower.h"

#include "game/arena/Slave.h"
#include "game/arena/SlaveFinishPositions.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/DamageNumber.h"
#include "game/creatures/TapPulse.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/device/Sound.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cstdint>

namespace Fenwold {

void Tower::Awake() {
    // In 64 bits: a huge level number gives the strongest tower, not a wrapped (fallen) one.
    _health = Extensions::LinearCount(
        _health, HealthPerLevel,
        Extensions::ClampToInt(std::int64_t(PlayerDataManager::SaveFile().fakeLevelNumber) - 1));
}

void Tower::OnTap() {
    if (!_readyToTakeDamage || _fallen || !GameManagerStatics::ArenaInPlay()) {
        return;
    }
    _readyToTakeDamage = false;
    StartSequence(Cooldown());
    Sound::Play(SoundNames::Tap);
    if (Node* model = node().Find("Model")) {
        TapPulse::Play(*model, 1.12f);
    }
    OnTapMe();
}

Sequence Tower::Cooldown() {
    // With a length of 2 and a step of 0.01 this takes about 200 fixed steps.
    for (float c = 0.0f; c < _cooldownDamage; c += CooldownStep) {
        co_await WaitForFixedUpdate();
    }
    _readyToTakeDamage = true;
}

void Tower::SpawnSlaves() {
    const Node* prefab = _slavePrefab.Get();
    for (int i = 0; i < _slavesCount; ++i) {
        Node* place =
            i < static_cast<int>(_slavesTransform.size()) ? _slavesTransform[std::size_t(i)].Get() : nullptr;
        if (!prefab || !place) {
            continue;
        }
        Node& copy = scene()->Instantiate(*prefab, place->position(), place->rotation(), place);
        if (Slave* slave = copy.GetComponent<Slave>()) {
            _slavesInTower.emplace_back(slave);
        }
    }
}

void Tower::TakeDamage(int damage) {
    // A shell still in flight when the level ended lands on a decided level: it must not
    // fell a tower and free captives the result no longer counts.
    if (_fallen || GameManagerStatics::IsEndGame) {
        return;
    }
    OnTakeDamage();
    Sound::Play(SoundNames::Hit);
    DamageNumber::Show(*scene(), node().position() + glm::vec3(0.0f, 7.0f, 0.0f), damage,
                       glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
    _health = Extensions::ClampToInt(std::int64_t(_health) - damage);
    if (ParticleEffect* effect = fxDamage.Get()) {
        effect->Play();
    }
    StopAllSequences();
    _readyToTakeDamage = true;
    if (_health <= 0) {
        Die();
    } else if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("TAKEDAMAGE");
    }
}

void Tower::Die() {
    _fallen = true;
    Sound::Play(SoundNames::TowerFall);
    // The fall raises dust, and the freed captives cheer in a burst of light.
    for (const Ref<ParticleEffect>& effect : {fxDust, fxFreed}) {
        if (ParticleEffect* e = effect.Get()) {
            e->Play();
        }
    }
    OnDie();
    SlavesFree();
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("DESTROY");
    }
}

void Tower::SlavesFree() {
    OnSlavesFreedom(_slavesCount);
    // Copy: a captive's run could, in principle, reach back into the tower.
    const std::vector<Ref<Slave>> slaves = _slavesInTower;
    for (const Ref<Slave>& slave : slaves) {
        Node* place = _slaveFinishPositions ? _slaveFinishPositions->GetPositionFree() : nullptr;
        if (slave && place) {
            slave->RunForFree(place->position());
        }
    }
}

} // namespace Fenwold
