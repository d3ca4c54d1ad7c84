#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ManagerContainer;

// What happened in the current arena stage: enemies killed, captives freed and towers
// fallen, against the stage's captive minimum. The game controller starts it when the game
// starts, asks it whether the win counts when the cortege reaches the end, and the victory
// screen turns its completion into stars.
//
//   statistics.Initialize();                     // StartGame: counting from zero
//   if (statistics.SlavesMinimumSaved()) ...     // the win counts
//   float percent = statistics.GetPercentComplete();   // 0..100
//
// Counting runs until the level ends: Freeze (the level's end) holds every figure as it
// was, so a shell or a death after the end changes nothing the end screens show.
class LevelStatistics : public ComponentOf<LevelStatistics> {
public:
    // Starts counting, from zero, the creature manager's enemy deaths (OnEnemyDie) and the
    // captives (OnSlavesFreedom) and falls (OnDie) of the current stage's towers, and takes
    // the stage's minimum. A second call starts over without counting anything twice.
    void Initialize();
    // Stops counting and keeps the completion as it is now, until the next Initialize.
    void Freeze();
    bool Frozen() const { return _frozen; }
    // Enough captives were freed for the win to count: SlavesFreedom() >= the minimum.
    bool SlavesMinimumSaved() const { return _slavesFreedom >= _slavesMinimumToSave; }
    // (captives freed + towers fallen) / (captives held + towers) x 100, in single
    // precision, 0..100. A stage with neither towers nor captives gives 100: nothing was
    // left undone, and the victory screen fills every star, as it does for a stage cleared.
    float GetPercentComplete() const;

    int EnemiesKilled() const { return _enemiesKilled; }
    int SlavesFreedom() const { return _slavesFreedom; }
    int TowersDestroyed() const { return _towersDestroyed; }
    // The captives needed for the win to count.
    int SlavesMinimumToSave() const { return _slavesMinimumToSave; }
    void SetSlavesMinimumToSave(int minimum) { _slavesMinimumToSave = minimum; }
    // Counts `count` more freed captives; nothing once frozen.
    void AddSlavesFreedom(int count);

    // Authored.
    Ref<ManagerContainer> _managerContainer;

private:
    int _enemiesKilled = 0;
    int _slavesFreedom = 0;
    int _slavesMinimumToSave = 0;
    int _towersDestroyed = 0;
    bool _frozen = false;
    float _percentAtEnd = 0.0f;
};

} // namespace Fenwold
