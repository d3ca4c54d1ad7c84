/*
 * Runs one frame of standing combat: halt, settle on a target, turn, check the range, then call
 * the creature's Attack, whose cooldown decides whether a shot leaves.
 */
#include "game/creatures/AttackTarget.h"

#include "game/creatures/Creature.h"
#include "game/creatures/MoveToTarget.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

#include <memory>

namespace Fenwold {

AttackTarget::AttackTarget(Creature& self) : _self(self) {
    _self.TriggerUnlessIn("ATTACK", "ATTACK");
    Trace(_self, " has triggered to ATTACK");
}

void AttackTarget::Act() {
    if (!_self.Target()) {
        return;
    }
    if (NavMeshAgent* agent = _self.navMeshAgent.Get(); agent && agent->hasPath()) {
        agent->ResetPath();
    }
    if (const AliveCreature* target = _self.target.Get(); target && !target->IsAlive) {
        _self.OnGetNewTarget.Invoke(_self);
    }
    // Read again because an OnGetNewTarget listener may have replaced or cleared it.
    const AliveCreature* target = _self.target.Get();
    if (target) {
        const glm::vec3 toward = target->node().position() - _self.node().position();
        // Normalizing a zero vector would divide by zero, so closer than about a millionth of a
        // unit the old facing stays.
        if (glm::dot(toward, toward) > 1e-12f) {
            _self.node().SetRotation(Node::LookRotation(glm::normalize(toward)));
        }
    }
    if (!target) {
        return;
    }
    if (glm::distance(_self.node().position(), target->node().position()) > _self.Range()) {
        // The creature keeps this replaced strategy alive until Act returns, so _self stays usable
        // below.
        _self.ChangeStrategyTo(std::make_unique<MoveToTarget>(_self));
    }
    _self.TriggerUnlessIn("ATTACK", "ATTACK");
    _self.Attack();
}

} // namespace Fenwold
