#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// Counts of the level: freed captives against the stage's minimum. Kills and fallen
// towers come with the arena run.
class LevelStatistics : public ComponentOf<LevelStatistics> {
public:
    void Initialize() { _slavesFreedom = 0; }
    int SlavesFreedom() const { return _slavesFreedom; }
    int SlavesMinimumSaved() const { return _slavesMinimumSaved; }
    void SetSlavesMinimumSaved(int minimum) { _slavesMinimumSaved = minimum; }
    void AddSlavesFreedom(int count) { _slavesFreedom += count; }

private:
    int _slavesFreedom = 0;
    int _slavesMinimumSaved = 0;
};

} // namespace Fenwold
