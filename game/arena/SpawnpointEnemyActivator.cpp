#include "game/arena/SpawnpointEnemyActivator.h"

#include "game/creatures/AliveCreature.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void SpawnpointEnemyActivator::OnTriggerEnter(Collider& other) {
    if (_isAcitavated) {
        return;
    }
    // The arena cortege is the one body flagged as the cortege when it is spawned.
    const AliveCreature* body = other.node().GetComponent<AliveCreature>();
    if (!body || !body->isCortege) {
        return;
    }
    _isAcitavated = true;
    OnActivate(_spawnpointsEnemy);
}

} // namespace Fenwold
