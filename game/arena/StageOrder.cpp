#include "game/arena/StageOrder.h"

#include "game/data/PlayerDataManager.h"

#include <algorithm>

namespace Fenwold {

StageOrder::StageOrder(std::vector<int> stageCounts) : _stageCounts(std::move(stageCounts)) {
    for (int count : _stageCounts) {
        _deepest = std::max(_deepest, count);
    }
}

bool StageOrder::Contains(StagePlace place) const {
    return place.arena >= 0 && place.arena < static_cast<int>(_stageCounts.size()) && place.stage >= 0 &&
           place.stage < _stageCounts[std::size_t(place.arena)];
}

StagePlace StageOrder::First() const {
    for (int a = 0; a < static_cast<int>(_stageCounts.size()); ++a) {
        if (_stageCounts[std::size_t(a)] > 0) {
            return {a, 0};
        }
    }
    // This default is itself not an authored stage, so Contains is false for it.
    return {};
}

StagePlace StageOrder::Next(StagePlace place) const {
    const int arenas = static_cast<int>(_stageCounts.size());
    // Stage-major order: a place stands after every place of a lower stage index, and after
    // the lower arenas at its own index. A negative index stands before everything.
    const int stage = std::max(place.stage, 0);
    // An arena past every authored one starts the search at the next index (no `+ 1` past
    // the int range).
    const int arena = place.stage < 0 ? -1 : std::min(place.arena, arenas);
    for (int s = stage; s < _deepest; ++s) {
        for (int a = s == stage ? std::max(arena + 1, 0) : 0; a < arenas; ++a) {
            if (s < _stageCounts[std::size_t(a)]) {
                return {a, s};
            }
        }
    }
    return First();
}

StagePlace StageOrder::Settle(StagePlace place) const {
    return Contains(place) ? place : Next(place);
}

void StageOrder::Store(StagePlace from, StagePlace to) {
    if (to.stage != from.stage) {
        PlayerDataManager::ZeroStage();
        for (int s = 0; s < to.stage; ++s) {
            PlayerDataManager::NextStage();
        }
    }
    if (to.arena != from.arena) {
        PlayerDataManager::ZeroArena();
        for (int a = 0; a < to.arena; ++a) {
            PlayerDataManager::NextArena();
        }
    }
}

} // namespace Fenwold
