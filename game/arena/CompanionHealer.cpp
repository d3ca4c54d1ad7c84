#include "game/arena/CompanionHealer.h"

#include "game/arena/ArenaUnits.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace Fenwold {

namespace {
const CompanionHealerConfig DefaultConfig{};

// Positions count as equal when they are this close, as vector equality does in the rules.
constexpr float SamePlace = 1e-5f;
} // namespace

const CompanionHealerConfig& CompanionHealer::CompanionHealerConfig() const {
    return _companionHealerConfig ? *_companionHealerConfig : DefaultConfig;
}

int CompanionHealer::HealAmount(int percentHeal, int maxHealth) {
    if (percentHeal <= 0 || maxHealth <= 0) {
        return 0;
    }
    // Rounded half up, in 64 bits; at least 1, so a small creature is never passed over.
    const std::int64_t amount = (std::int64_t(percentHeal) * maxHealth + 50) / 100;
    return static_cast<int>(std::clamp<std::int64_t>(amount, 1, INT_MAX));
}

void CompanionHealer::Awake() {
    RegisterCall("HealCharacters", [this] { HealCharacters(); });
    // A copy of a placed companion carries its counters; this one starts its own.
    _flight = 0;
    _healsDone = 0;
    _healthRestored = 0;
    _turnedBack = false;
    if (remainingTime > 0.0f) {
        _playTime = remainingTime;
        if (remainingTime < TurnBackTime) {
            // Too little left to be worth a flight in: gone before it shows.
            if (Scene* world = scene()) {
                world->Destroy(&node());
            }
            return;
        }
    } else {
        _playTime = CompanionHealerConfig().timePlay;
    }
    startPosition = node().position();
    FlyTo(finishPosition);
    _animator = Ref<Animator>(node().GetComponent<Animator>());
}

void CompanionHealer::OnEnable() {
    _stateHandler = OnGameStart.Add(this, [this](GameState state) { OnStateChanged(state); });
}

void CompanionHealer::OnDisable() {
    OnGameStart.Remove(_stateHandler);
    _stateHandler = 0;
}

void CompanionHealer::OnStateChanged(GameState state) {
    switch (state) {
    case GameState::ON: {
        const float interval = static_cast<float>(CompanionHealerConfig().timeBetweenHeal);
        InvokeRepeating("HealCharacters", interval, interval);
        StartSequence(Countdown());
        break;
    }
    case GameState::WIN:
    case GameState::LOSE:
        PlayerDataManager::CompanionSaveRemainingTime(_playTime);
        // The heal keeps repeating: the level is over and every creature stands frozen.
        StopAllSequences();
        break;
    default:
        break;
    }
}

void CompanionHealer::HealCharacters() {
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("CAST");
    }
    ++_healsDone;
    const ArenaUnits* creatures = creatureManager.Get();
    if (!creatures) {
        return;
    }
    const int percent = CompanionHealerConfig().percentHeal;
    // A copy: the list is the manager's and changes as units come and go.
    const std::vector<Ref<Creature>> units = creatures->GetPlayerCreatures();
    for (const Ref<Creature>& unit : units) {
        if (Creature* creature = unit.Get(); creature && creature->IsAlive) {
            const int before = creature->Stats().health;
            creature->Heal(HealAmount(percent, creature->MaxHealth()));
            _healthRestored += std::max(0, creature->Stats().health - before);
        }
    }
}

Sequence CompanionHealer::Countdown() {
    float x = _playTime;
    while (!(x < 0.0f)) {
        _playTime = x;
        if (x <= TurnBackTime) {
            TurnBack();
        }
        co_await WaitForSecondsRealtime(CountdownStep);
        x -= CountdownStep;
    }
}

// Repeated at every pass from the first at or below the turn-back time; the first removal
// scheduled is the one that ends the companion.
void CompanionHealer::TurnBack() {
    _turnedBack = true;
    CancelInvoke("HealCharacters");
    PlayerDataManager::CompanionSaveRemainingTime(0.0f);
    FlyTo(startPosition);
    if (Scene* world = scene()) {
        world->Destroy(&node(), RemovalDelay);
    }
}

void CompanionHealer::StopFlight() {
    StopSequence(_flight);
    _flight = 0;
}

// One flight at a time: the flight back replaces the flight in (or an earlier flight back),
// so two of them never pull the companion both ways.
void CompanionHealer::FlyTo(glm::vec3 target) {
    StopSequence(_flight);
    _flight = StartSequence(MoveToPosition(target));
}

Sequence CompanionHealer::MoveToPosition(glm::vec3 target) {
    while (glm::length(node().position() - target) >= SamePlace) {
        const glm::vec3 from = node().position();
        const glm::vec3 gap = target - from;
        const float distance = glm::length(gap);
        node().SetPosition(distance <= FlightStep ? target : from + gap * (FlightStep / distance));
        co_await WaitForSeconds(FlightStepSeconds);
    }
}

} // namespace Fenwold
