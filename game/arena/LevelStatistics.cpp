#include "game/arena/LevelStatistics.h"

#include "game/arena/Arena.h"
#include "game/arena/Tower.h"
#include "game/flow/ManagerContainer.h"

namespace Fenwold {

void LevelStatistics::Initialize() {
    _slavesFreedom = 0;
    _towersDestroyed = 0;
    const ManagerContainer* container = _managerContainer.Get();
    const Arena* arena = container ? container->Arena() : nullptr;
    const StageConfig* stage = arena ? arena->StageCurrent() : nullptr;
    if (!stage) {
        return;
    }
    _slavesMinimumSaved = stage->SlaveFreedomMinimum();
    for (const Ref<Tower>& entry : stage->Towers()) {
        if (Tower* tower = entry.Get()) {
            tower->OnSlavesFreedom.RemoveOwner(this);
            tower->OnDie.RemoveOwner(this);
            tower->OnSlavesFreedom.Add(this, [this](int count) { _slavesFreedom += count; });
            tower->OnDie.Add(this, [this] { ++_towersDestroyed; });
        }
    }
}

} // namespace Fenwold
