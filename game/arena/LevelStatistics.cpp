/*
 * Counts enemy deaths, freed captives and fallen towers for a stage, and turns the last two into a
 * completion percentage. Initialize resets the counters and subscribes to the units and towers;
 * Freeze stores the percentage and sets the flag that makes the handlers ignore later events. The
 * stage must be in place before Initialize, or no tower is subscribed to.
 */
#include "game/arena/LevelStatistics.h"

#include "game/arena/Arena.h"
#include "game/arena/ArenaUnits.h"
#include "game/arena/Tower.h"
#include "game/core/ManagerContainer.h"

namespace Fenwold {

void LevelStatistics::Initialize() {
    _enemiesKilled = 0;
    _slavesFreedom = 0;
    _towersDestroyed = 0;
    _frozen = false;
    const ManagerContainer* container = _managerContainer.Get();
    if (!container) {
        return;
    }
    if (ArenaUnits* creatures = container->Units()) {
        // Dropping the earlier handler first keeps one per event; otherwise one death would count
        // twice after a second Initialize.
        creatures->OnEnemyDie.RemoveOwner(this);
        creatures->OnEnemyDie.Add(this, [this] {
            if (!_frozen) {
                ++_enemiesKilled;
            }
        });
    }
    const Arena* arena = container->Arena();
    const StageConfig* stage = arena ? arena->StageCurrent() : nullptr;
    if (!stage) {
        return;
    }
    _slavesMinimumToSave = stage->SlaveFreedomMinimum();
    for (const Ref<Tower>& entry : stage->Towers()) {
        if (Tower* tower = entry.Get()) {
            tower->OnSlavesFreedom.RemoveOwner(this);
            tower->OnDie.RemoveOwner(this);
            tower->OnSlavesFreedom.Add(this, [this](int count) { AddSlavesFreedom(count); });
            tower->OnDie.Add(this, [this] {
                if (!_frozen) {
                    ++_towersDestroyed;
                }
            });
        }
    }
}

void LevelStatistics::Freeze() {
    // The percentage must be taken before the flag is set, because a frozen GetPercentComplete
    // only returns the stored value.
    _percentAtEnd = GetPercentComplete();
    _frozen = true;
}

void LevelStatistics::AddSlavesFreedom(int count) {
    if (!_frozen) {
        _slavesFreedom += count;
    }
}

float LevelStatistics::GetPercentComplete() const {
    if (_frozen) {
        return _percentAtEnd;
    }
    int captives = 0;
    int towers = 0;
    const ManagerContainer* container = _managerContainer.Get();
    const Arena* arena = container ? container->Arena() : nullptr;
    if (const StageConfig* stage = arena ? arena->StageCurrent() : nullptr) {
        for (const Ref<Tower>& tower : stage->Towers()) {
            if (tower) {
                captives += tower->SlavesCount();
                ++towers;
            }
        }
    }
    const float whole = static_cast<float>(captives) + static_cast<float>(towers);
    if (whole <= 0.0f) {
        return 100.0f;
    }
    const int done = _slavesFreedom + _towersDestroyed;
    // Two towers holding 8 captives in all make a whole of 10; with 4 freed and 1 tower fallen the
    // result is 5 / 10 x 100 = 50.
    return static_cast<float>(done) / whole * 100.0f;
}

} // namespace Fenwold
