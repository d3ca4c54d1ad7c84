#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;

// Where one enemy squad is created when the spawn trigger that lists this point fires.
// Only its position is used; tier and count are authored for the designers and read by
// nothing.
class SpawnpointEnemy : public ComponentOf<SpawnpointEnemy> {
public:
    int EnemyTier() const { return _enemyTier; }
    int EnemyCount() const { return _enemyCount; }

    // The squad the creature manager created here (its node), empty before it did.
    Ref<Node> spawnedSquad;

    // Authored.
    int _enemyTier = 0;
    int _enemyCount = 0;
};

} // namespace Fenwold
