/*
 * Gives a captive one random look and runs it to a place. Awake finds the animator that RunForFree
 * and ArrivalCheck trigger later; without one the captive still runs and its flags still change.
 */
#include "game/arena/Slave.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

namespace Fenwold {

void Slave::Awake() {
    if (_skins.empty()) {
        return;
    }
    const int kept = Random::Global().Range(0, static_cast<int>(_skins.size()));
    for (int i = 0; i < static_cast<int>(_skins.size()); ++i) {
        Node* skin = _skins[static_cast<std::size_t>(i)].Get();
        // If the drawn entry is itself empty, the others are still destroyed, and Look() and
        // GetAnimator() stay null.
        if (!skin) {
            continue;
        }
        if (i == kept) {
            _look = skin;
            if (Node* model = skin->GetChild(0)) {
                _animator = model->GetComponent<Animator>();
            }
        } else {
            scene()->Destroy(skin);
        }
    }
}

void Slave::RunForFree(const glm::vec3& target) {
    _targetPosition = target;
    _running = true;
    if (NavMeshAgent* agent = _navMeshAgent.Get()) {
        // The agent is enabled before it is given a destination, since a disabled one cannot take
        // a path.
        agent->SetEnabled(true);
        agent->SetDestination(target);
    }
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("MOVE");
    }
    StartSequence(ArrivalCheck());
}

Sequence Slave::ArrivalCheck() {
    // A distance of exactly 5 counts as arrived. A captive that starts within range skips the wait
    // altogether.
    while (glm::distance(node().position(), _targetPosition) > ArrivalDistance) {
        co_await WaitForFixedUpdate();
    }
    _cheering = true;
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("FUN");
    }
}

} // namespace Fenwold
