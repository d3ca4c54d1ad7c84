/*
 * Steers a unit to a point stored at construction; each Act measures the distance to that point
 * and, within range, activates the pick-up and raises OnTakeBoost.
 */
#include "game/creatures/TakeBoost.h"

#include "game/creatures/BoostTarget.h"
#include "game/creatures/Creature.h"
#include "game/data/SoundNames.h"
#include "platform/device/Sound.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

namespace Fenwold {

TakeBoost::TakeBoost(Creature& self, BoostTarget& boost)
    : _self(self), _targetPosition(boost.node().position()), _boostArena(&boost) {
    if (NavMeshAgent* agent = _self.navMeshAgent.Get()) {
        agent->SetDestination(_targetPosition);
    }
    _self.TriggerUnlessIn("MOVE", "MOVE");
}

void TakeBoost::Act() {
    if (glm::distance(_self.node().position(), _targetPosition) <= float(_self.Stats().rangeCreature)) {
        // The pick-up may already be gone; OnTakeBoost is still raised, so its listeners hear of
        // the arrival either way.
        if (BoostTarget* boost = _boostArena.Get()) {
            boost->Activate();
            Sound::Play(SoundNames::PickUp);
        }
        _self.OnTakeBoost.Invoke();
    }
    _self.TriggerUnlessIn("MOVE", "MOVE");
}

} // namespace Fenwold
