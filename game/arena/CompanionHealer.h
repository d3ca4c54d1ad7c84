#pragma once

#include "game/core/GameState.h"
#include "game/data/CompanionHealerConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/loop/SequenceRunner.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Animator;
class ArenaUnits;

// The companion: a flying ally that heals every player creature for a limited time. The
// manager prepares the template's fields (remainingTime, finishPosition, creatureManager) and
// places a copy; the copy does the rest.
//
//   created        _playTime = remainingTime when above 0 (a node with less than 0.5 s is
//                  removed at once), else timePlay; flies to finishPosition
//   ON             heals every timeBetweenHeal s of game time (the first after one interval)
//                  and counts _playTime down by 0.2 s of real time
//   ≤ 0.5 s left   stops healing, stores 0 in the save record, flies back to startPosition
//                  and is removed 2 s of game time later
//   WIN or LOSE    stores _playTime in the save record and freezes: the countdown and the
//                  flight stop (the repeating heal does not)
//
// A heal gives each living player creature percentHeal × (its maximum health ÷ 100), the
// division an integer one, and sets "CAST" on the companion's animator.
class CompanionHealer : public ComponentOf<CompanionHealer> {
public:
    // The companion's game-state input; its own state handler listens while it is enabled.
    Event<GameState> OnGameStart;
    // Hover place, set by the manager before creation.
    glm::vec3 finishPosition{0.0f};
    // Where the companion was created; it flies back there.
    glm::vec3 startPosition{0.0f};
    // Source of the player creatures to heal, set by the manager.
    Ref<ArenaUnits> creatureManager;
    // Authored: the healer's numbers (content-owned, outlives the scene).
    const Fenwold::CompanionHealerConfig* _companionHealerConfig = nullptr;
    // Saved time to resume with (seconds); 0 for a fresh companion. Set by the manager.
    float remainingTime = 0.0f;

    // World units per step of the flight, and game seconds between two steps.
    static constexpr float FlightStep = 0.1f;
    static constexpr float FlightStepSeconds = 0.02f;
    // Real seconds between two countdown passes.
    static constexpr float CountdownStep = 0.2f;
    // At or below this many seconds the companion turns back.
    static constexpr float TurnBackTime = 0.5f;
    // Game seconds from turning back to removal.
    static constexpr float RemovalDelay = 2.0f;

    // Remaining time in seconds.
    float PlayTime() const { return _playTime; }
    // The healer's numbers; the defaults when none were authored.
    const Fenwold::CompanionHealerConfig& CompanionHealerConfig() const;
    // percentHeal % of maxHealth, rounded (half up), at least 1; 0 for a percentage or a
    // maximum of 0 or below, and never past the int range (10 % of 250 is 25, of 60 is 6,
    // 1 % of 20 is 1).
    static int HealAmount(int percentHeal, int maxHealth);

    // One heal of every living player creature of creatureManager, after "CAST".
    void HealCharacters();
    // Heals done so far (HealCharacters calls), and the health they gave back in all (what
    // the creatures' caps let through).
    int HealsDone() const { return _healsDone; }
    long long HealthRestored() const { return _healthRestored; }
    // Whether the countdown has reached the turn back.
    bool TurnedBack() const { return _turnedBack; }
    // Ends the flight under way, if any (an escort takes the companion from there).
    void StopFlight();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(GameState state);
    void TurnBack();
    void FlyTo(glm::vec3 target);
    Sequence Countdown();
    Sequence MoveToPosition(glm::vec3 target);

    float _playTime = 0.0f;
    Ref<Animator> _animator;
    Event<GameState>::Id _stateHandler = 0;
    SequenceRunner::Id _flight = 0;
    int _healsDone = 0;
    long long _healthRestored = 0;
    bool _turnedBack = false;
};

} // namespace Fenwold
