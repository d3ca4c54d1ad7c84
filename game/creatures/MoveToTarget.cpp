/*
 * Chases the creature's target one frame at a time. Each Act first settles whether there is a
 * target and whether it is in range, and only then steers the agent. Reaching the target ends this
 * strategy by replacing it.
 */
#include "game/creatures/MoveToTarget.h"

#include "game/creatures/AttackTarget.h"
#include "game/creatures/Creature.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

#include <memory>

namespace Fenwold {

MoveToTarget::MoveToTarget(Creature& self) : _self(self) {
    _self.TriggerUnlessIn("MOVE", "MOVE");
    Trace(_self, " has triggered to MOVE");
}

void MoveToTarget::Act() {
    AliveCreature* target = _self.Target();
    if (!target) {
        return;
    }
    if (glm::distance(_self.node().position(), target->node().position()) <= _self.Range()) {
        // Return at once, so the replaced strategy gives no further movement orders this frame.
        _self.ChangeStrategyTo(std::make_unique<AttackTarget>(_self));
        return;
    }
    _self.TriggerUnlessIn("MOVE", "MOVE");
    target = _self.target.Get();
    if (!target) {
        return;
    }
    NavMeshAgent* agent = _self.navMeshAgent.Get();
    if (!agent) {
        return;
    }
    const glm::vec3 goal = target->node().position();
    agent->SetDestination(goal);
    // Only a partial path to a non-cortege creature outside the player team triggers removal.
    if (agent->CalculatePath(goal).status == NavPathStatus::Partial && !target->isCortege &&
        !target->inPlayerTeam) {
        target->TakeDamage(Creature::InstantRemoval);
    }
}

} // namespace Fenwold
