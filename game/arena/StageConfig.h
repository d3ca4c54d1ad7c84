#pragma once

#include "platform/core/Ref.h"

#include <vector>

namespace Fenwold {

class BezierFullPatth;
class Node;
class SpawnpointBoost;
class SpawnpointEnemyActivator;
class Tower;

// One stage of an arena level, as authored on the level's template: its road node (with
// everything that belongs to the stage below it), where the cortege starts, the road it
// follows, its towers, its captive minimum, its spawn triggers and its boost places.
struct StageConfig {
    Node* RoadGO() const { return _roadGO.Get(); }
    Node* CortegeSpawnpoint() const { return _cortegeSpawnpoint.Get(); }
    BezierFullPatth* GetBezierFullPatth() const { return _bezierFullPatth.Get(); }
    const std::vector<Ref<Tower>>& Towers() const { return _towers; }
    int SlaveFreedomMinimum() const { return _slaveFreedomMinimum; }
    const std::vector<Ref<SpawnpointEnemyActivator>>& SpawnpointsEnemyActivator() const {
        return _spawnpointsEnemyActivator;
    }
    const std::vector<Ref<SpawnpointBoost>>& SpawnpointBoosts() const { return _spawnpointBoosts; }

    // Authored.
    Ref<Node> _roadGO;
    Ref<Node> _cortegeSpawnpoint;
    Ref<BezierFullPatth> _bezierFullPatth;
    std::vector<Ref<Tower>> _towers;
    int _slaveFreedomMinimum = 0;
    std::vector<Ref<SpawnpointEnemyActivator>> _spawnpointsEnemyActivator;
    std::vector<Ref<SpawnpointBoost>> _spawnpointBoosts;
};

} // namespace Fenwold
