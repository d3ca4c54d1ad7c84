#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class SpawnpointEnemy;

// A trigger volume across the road (a trigger collider on the same node). The first time
// the cortege enters it, it raises OnActivate with its spawn points (the creature manager
// creates one squad at each); it never fires again, and contacts of anything else
// (creatures, captives, shells) are ignored. An empty list still fires, once.
class SpawnpointEnemyActivator : public ComponentOf<SpawnpointEnemyActivator> {
public:
    Event<const std::vector<Ref<SpawnpointEnemy>>&> OnActivate;

    bool IsActivated() const { return _isAcitavated; }
    const std::vector<Ref<SpawnpointEnemy>>& SpawnpointsEnemy() const { return _spawnpointsEnemy; }

    void OnTriggerEnter(Collider& other) override;

    // Authored.
    std::vector<Ref<SpawnpointEnemy>> _spawnpointsEnemy;

private:
    bool _isAcitavated = false;
};

} // namespace Fenwold
