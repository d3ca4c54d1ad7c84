/*
 * Turns the cortege's first contact into a single OnActivate.
 */
#include "game/arena/SpawnpointEnemyActivator.h"

#include "game/arena/Cortege.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void SpawnpointEnemyActivator::OnTriggerEnter(Collider& other) {
    if (_isAcitavated || !other.node().GetComponent<Cortege>()) {
        return;
    }
    // Set before raising, so a contact during the listeners cannot fire it again.
    _isAcitavated = true;
    OnActivate(_spawnpointsEnemy);
}

} // namespace Fenwold
