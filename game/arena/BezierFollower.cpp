/*
 * Drives the node along a road with two sequences that share `targetRotation`: Move changes the
 * position and sets a new facing for each curve sample, and Rotate blends the node's rotation
 * toward it.
 */
#include "game/arena/BezierFollower.h"

#include "game/arena/BezierMotion.h"
#include "platform/scene/Node.h"

namespace Fenwold {

Sequence BezierFollower::Move(std::vector<BezierPath> paths) {
    const Ref<BezierFollower> self(this);
    for (const BezierPath& path : paths) {
        for (float t = 0.0f; t < 1.0f; t += ParameterStep) {
            const glm::vec3 target = path.GetPoint(t);
            while (glm::distance(node().position(), target) > TrailDistance) {
                node().SetPosition(BezierMotion::MoveTowards(node().position(), target, StepDistance));
                co_await WaitForFixedUpdate();
                // The follower may have been destroyed during the wait, so this is tested before
                // `node()` or a member is used again.
                if (!self) {
                    co_return;
                }
            }
            targetRotation = Node::LookRotation(path.GetFirstDerivative(t));
            RestartRotate();
        }
    }
    OnFinish.Invoke();
}

void BezierFollower::RestartRotate() {
    // The running turn is stopped first, so two turns never blend the rotation at the same time.
    StopSequence(_rotate);
    _rotate = StartSequence(Rotate());
}

Sequence BezierFollower::Rotate() {
    for (float z = 0.0f; z < 1.0f; z += TurnStep) {
        // Each blend starts from the rotation the last one left, so the factors compound: an
        // undisturbed turn leaves about 0.8 · 0.6 · 0.4 · 0.2 = 0.04 of the angle.
        node().SetRotation(BezierMotion::Nlerp(node().rotation(), targetRotation, z));
        co_await WaitForFixedUpdate();
    }
}

} // namespace Fenwold
