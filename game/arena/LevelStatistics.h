#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ManagerContainer;

// Counts of the level: captives freed and towers fallen in the current stage, against
// the stage's captive minimum (set by the arena at start-up). Kills come with the army
// orchestration.
class LevelStatistics : public ComponentOf<LevelStatistics> {
public:
    // Starts counting, from zero, the captives (OnSlavesFreedom) and falls (OnDie) of the
    // current stage's towers, and takes the stage's minimum. Called when the game starts;
    // a second call starts over without counting anything twice.
    void Initialize();
    int SlavesFreedom() const { return _slavesFreedom; }
    int TowersDestroyed() const { return _towersDestroyed; }
    // The captives needed for the win to count.
    int SlavesMinimumSaved() const { return _slavesMinimumSaved; }
    void SetSlavesMinimumSaved(int minimum) { _slavesMinimumSaved = minimum; }
    void AddSlavesFreedom(int count) { _slavesFreedom += count; }

    // Authored.
    Ref<ManagerContainer> _managerContainer;

private:
    int _slavesFreedom = 0;
    int _slavesMinimumSaved = 0;
    int _towersDestroyed = 0;
};

} // namespace Fenwold
