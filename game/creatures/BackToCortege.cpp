/*
 * Each frame, the unit's distance to the cortege decides between boarding and steering its agent
 * to the cortege's current position.
 */
#include "game/creatures/BackToCortege.h"

#include "game/creatures/Creature.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

namespace Fenwold {

BackToCortege::BackToCortege(Creature& self, Component* cortege) : _self(self), _cortege(cortege) {
    _self.TriggerUnlessIn("MOVE", "MOVE");
}

void BackToCortege::Act() {
    const Component* cortege = _cortege.Get();
    if (!cortege) {
        return;
    }
    const glm::vec3 at = cortege->node().position();
    // The bound is inclusive: with rangeCortege 3, a unit exactly 3.0 away boards.
    if (glm::distance(_self.node().position(), at) <= float(_self.Stats().rangeCortege)) {
        _self.BackToCortege();
        return;
    }
    // Repeated here because the constructor's trigger does nothing if no Animator was found then.
    _self.TriggerUnlessIn("MOVE", "MOVE");
    if (NavMeshAgent* agent = _self.navMeshAgent.Get()) {
        agent->SetDestination(at);
    }
}

} // namespace Fenwold
