/*
 * Runs the convoy from setup to the level's end: it picks the look and health from the save
 * record, follows the road, takes hits and raises Result. Init comes before the other operations,
 * because it binds the animator and the gun to the shown tank and, in an arena, fills the health.
 * A trigger contact puts a squad into _enemiesFightWithMe, EnemyDestroyed takes it out, and the
 * list running empty ends the fight. Damage passes from TakeDamage to the overlay and on to Die,
 * while the road's end arrives through GameWin.
 */
#include "game/arena/Cortege.h"

#include "game/arena/BezierFollower.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/CortegeAttacker.h"
#include "game/arena/CortegeWreck.h"
#include "game/arena/PowerUI.h"
#include "game/arena/Tank.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/device/Sound.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cstdint>

namespace Fenwold {

void Cortege::Init(bool arena) {
    const PlayerData& data = PlayerDataManager::SaveFile();
    if (arena) {
        _health = _maxHealth = CountHP();
        ShowHealth();
    }
    if (!data.tutorialPassed) {
        _isTutorialMode = true;
    }
    if (BezierFollower* follower = _bezierFollower.Get()) {
        follower->OnFinish.Add(this, [this] { GameWin(); });
    }
    // Level 0, 1, 2 show the first model, 3, 4, 5 the second, and so on; a huge level the last.
    int tier = Extensions::ClampToInt(std::int64_t(data.cortegeLevel) + 3) / 3;
    const int models = static_cast<int>(tanks.size());
    // The tier counts from one here. With three models, level 8 gives (8 + 3) / 3 = 3, the last
    // model, while level 9 gives 4, which sets maxValue and falls back to 3.
    if (tier > models) {
        maxValue = true;
        tier = models;
    }
    // An edited save with a negative level shows the first model.
    SetTank(std::max(tier, 1) - 1);
    // SetArmor reads maxValue, so it has to run after the tier check above.
    SetArmor();
}

int Cortege::CountHP() const {
    if (!_cortegeData) {
        return 0;
    }
    return Extensions::LinearCount(_cortegeData->HealthBasic, _cortegeData->HealthMultiplier,
                                   PlayerDataManager::SaveFile().cortegeHealth);
}

void Cortege::SetTank(int tierNumber) {
    // Every model is hidden before the index is checked, so a bad index or an empty entry leaves
    // no tank visible and _tankShown as it was.
    for (const Ref<Tank>& tank : tanks) {
        if (tank) {
            tank->node().SetActive(false);
        }
    }
    if (tierNumber < 0 || tierNumber >= static_cast<int>(tanks.size()) || !tanks[std::size_t(tierNumber)]) {
        return;
    }
    Tank& tank = *tanks[std::size_t(tierNumber)];
    tank.node().SetActive(true);
    _tankShown = tierNumber;
    if (ParticleEffect* particle = healParticle.Get()) {
        particle->Play();
    }
    // The animator and the gun's bones belong to the shown model and must be rebound with it;
    // otherwise triggers and shots would still go to a hidden tank.
    _animator = tank.GetTankAnimator();
    if (Fenwold::CortegeAttack* gun = _cortegeAttack.Get()) {
        gun->Init(tank.GetBoneTurret(), tank.GetPrijectailSpawnPoint());
    }
}

void Cortege::SetArmor() {
    for (const Ref<Node>& armor : armors) {
        if (armor) {
            armor->SetActive(false);
        }
    }
    int shown = -1;
    if (maxValue) {
        shown = static_cast<int>(armors.size()) - 1;
    } else {
        // Level 4 gives 7 % 3 = 1 and shows armors[0], level 5 gives 2 and shows armors[1], level
        // 3 gives 0 and shows none. The sum is taken in 64 bits so that a level near the int
        // maximum cannot overflow.
        const int r = static_cast<int>((std::int64_t(PlayerDataManager::SaveFile().cortegeLevel) + 3) % 3);
        shown = r == 1 ? 0 : r == 2 ? 1 : -1;
    }
    if (shown >= 0 && shown < static_cast<int>(armors.size()) && armors[std::size_t(shown)]) {
        armors[std::size_t(shown)]->SetActive(true);
    }
}

int Cortege::ArmorShown() const {
    for (std::size_t i = 0; i < armors.size(); ++i) {
        // The answer is read from the nodes themselves, not from a stored index, and relies on
        // SetArmor leaving at most one piece active.
        if (armors[i] && armors[i]->activeSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Animator* Cortege::TankAnimator() const {
    return _animator.Get();
}

void Cortege::StartMove(std::vector<BezierPath> paths) {
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("MOVE");
    }
    if (BezierFollower* follower = _bezierFollower.Get()) {
        StartSequence(follower->Move(std::move(paths)));
    }
}

void Cortege::StartFight() {
    ShowHealth();
}

void Cortege::EndFight() {
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("MOVE");
    }
}

void Cortege::EnemyDestroyed(const Ref<Component>& squad) {
    auto it = std::find(_enemiesFightWithMe.begin(), _enemiesFightWithMe.end(), squad);
    if (it == _enemiesFightWithMe.end()) {
        return;
    }
    _enemiesFightWithMe.erase(it);
    // Several squads can attack at once, so the tank gets its MOVE trigger only when the last of
    // them is gone.
    if (_enemiesFightWithMe.empty()) {
        EndFight();
    }
}

void Cortege::TakeDamage(int amount) {
    if (!IsAlive) {
        return;
    }
    // A listener may destroy this component while the event runs. The Ref then tests false, and
    // the method leaves before it touches a member.
    const Ref<Cortege> self(this);
    OnTakeDamage.Invoke();
    if (!self) {
        return;
    }
    // Health can already be below zero here, because Die does nothing while the game state is not
    // ON. The wide subtraction keeps further hits from overflowing.
    _health = Extensions::ClampToInt(std::int64_t(_health) - amount);
    if (_isTutorialMode && _cortegeData) {
        // In double: a float near the top of the int range rounds past it.
        const double floor = double(TutorialHealthFloor) * double(_cortegeData->HealthBasic);
        _health = static_cast<int>(std::max(double(_health), floor));
    }
    ShowHealth();
    if (_health <= 0) {
        Die();
    }
}

void Cortege::Die() {
    // When the state is not ON, IsAlive stays true, so a later hit can still reach Die and end the
    // level.
    if (!IsAlive || GameManagerStatics::State != GameState::ON) {
        return;
    }
    const Ref<Cortege> self(this);
    Sound::Play(SoundNames::CortegeDestroyed);
    Result.Invoke(GameResult::Lose);
    if (!self) {
        return;
    }
    IsAlive = false;
    // Its wreck stays where it stood.
    CortegeWreck::Leave(node(), std::max(0, _tankShown));
    node().SetActive(false);
}

void Cortege::GameWin() {
    // The body is made kinematic before the result goes out, so physics forces no longer move the
    // convoy when the listeners run.
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetKinematic(true);
    }
    Result.Invoke(GameResult::Win);
}

void Cortege::Heal() {
    // Clamped before the conversion: a float past the int range does not convert.
    const double healed =
        std::clamp(double(_health) * double(HealFactor), 0.0, double(std::max(0, _maxHealth)));
    // The cast drops the fraction: with a cap of 200, a health of 75 becomes 112 (from 112.5) and
    // 150 becomes 200. A health of zero or less ends at 0.
    _health = static_cast<int>(healed);
    ShowHealth();
}

void Cortege::SetPowerUI(PowerUI* powerUI) {
    _powerUI = powerUI;
    ShowHealth();
}

void Cortege::UpdateOccupancy(int count) {
    if (PowerUI* label = _powerUI.Get()) {
        label->UpdateOccupancy(count);
    }
}

void Cortege::OnLoseGame() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetKinematic(true);
    }
}

void Cortege::ShowHealth() {
    if (PowerUI* label = _powerUI.Get()) {
        label->UpdateTexts(_health, 0);
    }
}

void Cortege::FixedUpdate() {
    OnUpdatePosition.Invoke(node().position());
}

void Cortege::OnTriggerEnter(Collider& other) {
    Component* squad = nullptr;
    CortegeAttacker* attacker = nullptr;
    // The interface is not itself a Component, so both pointers are kept: the component identifies
    // the squad in the list, the interface takes the calls.
    for (Component* c : other.node().GetComponents<Component>()) {
        if (auto* a = dynamic_cast<CortegeAttacker*>(c)) {
            squad = c;
            attacker = a;
            break;
        }
    }
    if (!attacker || GameManagerStatics::IsEndGame) {
        return;
    }
    const Ref<Component> ref(squad);
    // A squad touching the trigger again must not be listed twice. EnemyDestroyed erases one
    // entry, so a duplicate would keep the list from running empty.
    if (std::find(_enemiesFightWithMe.begin(), _enemiesFightWithMe.end(), ref) != _enemiesFightWithMe.end()) {
        return;
    }
    StartFight();
    attacker->StartFight();
    // The squad is listed before the event is raised, so a listener that calls EnemyDestroyed at
    // once finds it.
    _enemiesFightWithMe.push_back(ref);
    StartAttackCortege.Invoke(*this, attacker->SquadCreatures());
}

} // namespace Fenwold
