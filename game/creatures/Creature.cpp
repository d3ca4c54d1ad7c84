#include "game/creatures/Creature.h"

#include "game/core/GameManagerStatics.h"
#include "game/creatures/ApperanceEffect.h"
#include "game/creatures/AttackOnAnim.h"
#include "game/creatures/CustomProjectailSpawnpoint.h"
#include "game/creatures/DamageNumber.h"
#include "game/creatures/DissolveEffect.h"
#include "game/creatures/HealthBar.h"
#include "game/creatures/Projectile.h"
#include "game/creatures/SkinRenderers.h"
#include "game/creatures/TapPulse.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Random.h"
#include "platform/device/Sound.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Fenwold {

namespace {

// How long the upgrade effect stays, in seconds.
constexpr float UpgradeEffectTime = 1.0f;

// The fade-in waits for the next fixed step, so that the skin's own components have started
// (an enemy's colouring) and the materials it gives back at its end are theirs.
Sequence FadeInOnceTheSkinStarted(ApperanceEffect& effect) {
    co_await WaitForFixedUpdate();
    co_await effect.Activate();
}

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

} // namespace

// A copy keeps the settings and the state, but neither the strategy, the running
// cooldown nor the hit-moment subscription: those belong to the original's life.
Creature::Creature(const Creature& other)
    : ComponentOf(other), target(other.target), navMeshAgent(other.navMeshAgent), debug(other.debug),
      _data(other._data), _visual(other._visual), _healthBar(other._healthBar),
      _projectileSpawnPoint(other._projectileSpawnPoint), _effectsMelleeHit(other._effectsMelleeHit),
      _healEffectOneTime(other._healEffectOneTime), _vfx(other._vfx),
      _particleMoveEffect(other._particleMoveEffect), _dissolveEffect(other._dissolveEffect),
      _apperanceEffect(other._apperanceEffect), _stats(other._stats), _maxHealth(other._maxHealth),
      _isAlive(other._isAlive), _cooldown(other._cooldown), _isLobbyCreature(other._isLobbyCreature),
      _isEndGame(other._isEndGame), _attackOnAnim(other._attackOnAnim),
      _fightModeCurrent(other._fightModeCurrent), _parentEnemy(other._parentEnemy) {}

// --- kind and team ----------------------------------------------------------------

void Creature::ApplyNewData(const CreatureData* data) {
    if (!data) {
        return;
    }
    _data = data;
    RefreshStats();
    _maxHealth = data->stats.health;
    ChangeSkin();
    PrepareHitMomentBinding();
}

void Creature::RefreshStats() {
    _isAlive = true;
    _dying = false;
    IsAlive = true;
    _stats = _data->stats;
    _cooldown = _data->stats.attackCooldown;
}

void Creature::ChangeSkin() {
    Node* visual = _visual.Get();
    Scene* world = scene();
    if (!visual || !world) {
        return;
    }
    for (const auto& child : visual->children()) {
        world->Destroy(child.get());
    }
    _animator = nullptr;
    if (const Node* skin = world->GetTemplate(_data->skin)) {
        world->Instantiate(*skin, visual->position(), visual->rotation(), visual);
    }
}

void Creature::PrepareHitMomentBinding() {
    Node* skin = SkinModelOf(_visual.Get());
    // A skin's own start point stands in for the authored one while the creature wears it.
    _skinSpawnPoint = nullptr;
    if (const auto* marker = skin ? skin->GetComponent<CustomProjectailSpawnpoint>() : nullptr) {
        Node* point = marker->ProjectailSpawnpoint();
        _skinSpawnPoint = point ? point : &marker->node();
    }
    if (!_data || !_data->stats.attackOnAnim) {
        return;
    }
    _attackOnAnim = true;
    AttackOnAnim* attack = skin ? skin->GetComponentInChildren<AttackOnAnim>(true) : nullptr;
    if (!attack || _boundAttack == attack) {
        // One subscription per skin: each hit moment releases one projectile, however
        // often the binding is prepared (kind applied, start, controller found).
        return;
    }
    if (AttackOnAnim* old = _boundAttack.Get()) {
        old->Attack.RemoveOwner(this);
    }
    attack->Attack.Add(this, [this] { ReleaseProjectile(); });
    _boundAttack = attack;
}

void Creature::Initialize(bool team) {
    inPlayerTeam = team;
    if (team) {
        return;
    }
    _stats.health = _stats.health / 2;
    _stats.damage = std::max(1, _stats.damage / 2);
    ChangeHealth.Invoke();
}

void Creature::InitializeLobby() {
    if (NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
    _isLobbyCreature = true;
}

void Creature::ChangeStrategyTo(std::unique_ptr<CreatureStrategy> strategy) {
    if (_acting && _strategy) {
        // Called from the running strategy's own Act: keep it alive until Act returns.
        _retired.push_back(std::move(_strategy));
    }
    _strategy = std::move(strategy);
    _isStartFight = true;
}

// --- fighting ---------------------------------------------------------------------

void Creature::Attack() {
    if (!_canAttack || !_isAlive || _attackOnAnim) {
        return;
    }
    if (AliveCreature* t = target.Get(); t && !t->IsAlive) {
        OnGetNewTarget.Invoke(*this);
    }
    _canAttack = false;
    StartSequence(Cooldown());
    if (IsMelee() && !_effectsMelleeHit.empty()) {
        const int pick = Random::Global().Range(0, static_cast<int>(_effectsMelleeHit.size()));
        if (ParticleEffect* effect = _effectsMelleeHit[static_cast<std::size_t>(pick)].Get()) {
            effect->Play();
        }
    }
    ReleaseProjectile();
}

Sequence Creature::Cooldown() {
    co_await WaitForSeconds(_cooldown);
    _canAttack = true;
}

void Creature::ReleaseProjectile() {
    Scene* world = scene();
    if (!world || !_data || IsDestroyed()) {
        return;
    }
    const Node* shot = world->GetTemplate(_data->projectile);
    if (!shot) {
        return;
    }
    const Node* from = _skinSpawnPoint         ? _skinSpawnPoint.Get()
                       : _projectileSpawnPoint ? _projectileSpawnPoint.Get()
                                               : &node();
    Node& copy = world->Instantiate(*shot, from->position(), from->rotation());
    if (Projectile* projectile = copy.GetComponent<Projectile>()) {
        projectile->Init(_stats.damage, _stats.projectileLifeTime, _stats.projectileSpeed, inPlayerTeam);
    }
}

void Creature::TakeDamage(int amount) {
    if (!_isAlive) {
        return;
    }
    // Overkill goes below zero; stop at INT_MIN rather than wrap.
    const std::int64_t left = std::int64_t(_stats.health) - amount;
    _stats.health = static_cast<int>(std::max<std::int64_t>(left, std::numeric_limits<int>::min()));
    if (HealthBar* bar = _healthBar.Get()) {
        if (!bar->node().activeSelf()) {
            bar->node().SetActive(true);
        }
        bar->UpdateBar(_stats.health, _data ? _data->stats.health : _maxHealth);
    }
    if (amount != InstantRemoval) {
        Sound::Play(SoundNames::Hit);
        // The blow shows: its damage over the head, the body squashed for a moment.
        DamageNumber::Show(*scene(), node().position() + glm::vec3(0.0f, 2.4f, 0.0f), amount,
                           inPlayerTeam ? glm::vec4(1.0f, 0.35f, 0.3f, 1.0f)
                                        : glm::vec4(1.0f, 0.95f, 0.6f, 1.0f));
        if (Node* visual = _visual.Get()) {
            TapPulse::Play(*visual, TapPulse::HitPeak, 0.15f);
        }
    }
    // Hits after the level's end pay nothing: the result, coins included, is decided.
    if (!inPlayerTeam && amount != InstantRemoval && !GameManagerStatics::IsEndGame) {
        PlayerDataManager::AddCoins(amount);
    }
    ChangeHealth.Invoke();
    OnTakeDamage.Invoke();
    if (_stats.health <= 0) {
        Die();
    }
}

void Creature::Die() {
    if (!_isAlive || _dying) {
        return;
    }
    // A listener of ChangeHealth may call Die again (the squad this death kills tells every
    // creature to die): that call must not run the death a second time.
    _dying = true;
    _stats.health = 0;
    ChangeHealth.Invoke();
    if (NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
    _isAlive = false;
    IsAlive = false;
    if (BoxCollider* box = node().GetComponent<BoxCollider>()) {
        scene()->Destroy(box);
    }
    TriggerUnlessIn("DIE", "DEATH");
    if (HealthBar* bar = _healthBar.Get()) {
        bar->node().SetActive(false);
    }
    OnDie.Invoke(*this);
    // The body leaves the field: the fade-in (if still running) gives way to the dissolve.
    if (IsDestroyed()) {
        return;
    }
    if (Fenwold::ApperanceEffect* appear = _apperanceEffect.Get()) {
        appear->Cancel();
    }
    if (Fenwold::DissolveEffect* dissolve = _dissolveEffect.Get()) {
        dissolve->StartSequence(dissolve->Activate());
    }
}

void Creature::Heal(int points) {
    if (ParticleEffect* effect = _healEffectOneTime.Get()) {
        effect->Play();
    }
    const std::int64_t healed = std::int64_t(_stats.health) + points;
    _stats.health = static_cast<int>(std::clamp<std::int64_t>(healed, 0, std::max(0, _maxHealth)));
}

void Creature::Upgrade() {
    if (!CanUpgrade()) {
        return;
    }
    const CreatureData* next = _data->upgradedCreature;
    // The record keeps the highest tier reached, judged as the creature cards judge it, so
    // the card, the catalogue and this first-time test agree and each tier is presented once.
    const bool first = next->IsRangedKind() ? PlayerDataManager::OnUpgradeShooter(next->tier)
                                            : PlayerDataManager::OnUpgradeMellee(next->tier);
    if (first) {
        next->unlocked = true;
        OnUnlock.Invoke(next);
    }
    OnUpgrade.Invoke();
    ApplyNewData(next);
    Scene* world = scene();
    if (const Node* vfx = _vfx.Get(); vfx && world) {
        Node& shown = world->Instantiate(*vfx, node().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world->Destroy(&shown, UpgradeEffectTime);
    }
    OnSaveNeeded.Invoke();
}

void Creature::BackToCortege() {
    OnBackToCortege.Invoke();
    if (Scene* world = scene()) {
        world->Destroy(&node());
    }
}

// --- reads ------------------------------------------------------------------------

AliveCreature* Creature::Target() {
    if (!target) {
        OnGetNewTarget.Invoke(*this);
    }
    return target.Get();
}

float Creature::Range() const {
    const AliveCreature* t = target.Get();
    return static_cast<float>(t && t->isCortege ? _stats.rangeCortege : _stats.rangeCreature);
}

const std::string& Creature::ID() const {
    return _data ? _data->creatureID : EmptyString();
}

Animator* Creature::Anim() {
    if (!_animator) {
        Node* skin = SkinModelOf(_visual.Get());
        Node* model = skin ? SkinModelOf(skin) : nullptr;
        if (Animator* found = model ? model->GetComponent<Animator>() : nullptr) {
            _animator = found;
            PrepareHitMomentBinding();
        }
    }
    return _animator.Get();
}

void Creature::TriggerUnlessIn(std::string_view trigger, std::string_view state) {
    if (Animator* animator = Anim(); animator && !animator->IsName(state)) {
        animator->SetTrigger(trigger);
    }
}

// --- lifecycle --------------------------------------------------------------------

void Creature::Start() {
    _maxHealth = _data ? _data->stats.health : 0;
    PrepareHitMomentBinding();
    // A board creature stands there when the lobby opens (the lobby shows its own placement
    // and merge effects); only creatures coming into a fight fade in.
    if (Fenwold::ApperanceEffect* appear = _apperanceEffect.Get(); appear && !_isLobbyCreature) {
        appear->StartSequence(FadeInOnceTheSkinStarted(*appear));
    }
}

void Creature::Update() {
    if (_isEndGame) {
        if (NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->hasPath()) {
            agent->ResetPath();
        }
        return;
    }
    if (!_isAlive) {
        TriggerUnlessIn("DIE", "DEATH");
        return;
    }
    if (!_isStartFight || !_strategy) {
        return;
    }
    if (ParticleEffect* effect = _particleMoveEffect.Get(); effect && effect->isPlaying()) {
        effect->Stop();
    }
    if (NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(true);
    }
    _acting = true;
    _strategy->Act();
    _acting = false;
    _retired.clear();
}

} // namespace Fenwold
