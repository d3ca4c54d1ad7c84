#pragma once

#include "game/arena/BezierPath.h"
#include "platform/core/Event.h"
#include "platform/loop/Sequence.h"
#include "platform/loop/SequenceRunner.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Fenwold {

// Moves its node along a road at a fixed pace per fixed step, turning it to face along
// the curve. Move returns the sequence; the caller runs it on its own component:
//
//   follower.OnFinish.Add(&cortege, [&] { ... });    // before it starts
//   cortege.StartSequence(follower.Move(road.Paths()));
//
// For each segment, t runs 0, 0.005, 0.01, … while below 1. For each t the node walks
// straight toward the curve point at t, at most StepDistance per fixed step (never past
// it), until it is within TrailDistance; then targetRotation becomes the look rotation of
// the tangent at t and the turn (Rotate) restarts. The pace is therefore constant however
// the road is shaped, the node trails the curve point by about one unit and comes to rest
// about one unit short of the road's end, and points already within reach cost no step
// (a segment shorter than one unit is passed at once). After the last segment OnFinish is
// raised; an empty road raises it in the first step, before any fixed step.
class BezierFollower : public ComponentOf<BezierFollower> {
public:
    static constexpr float StepDistance = 0.05f;
    static constexpr float TrailDistance = 1.0f;
    static constexpr float ParameterStep = 0.005f;
    // Blend factor added per fixed step of a turn: 0, 0.2, 0.4, 0.6, 0.8.
    static constexpr float TurnStep = 0.2f;

    // Raised once, after the last segment.
    Event<> OnFinish;
    // The facing the node turns toward; keeps its last value after the road ends.
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Every segment needs its four nodes. Ends early only when the running component
    // stops it (deactivated or destroyed), or when this follower is destroyed.
    Sequence Move(std::vector<BezierPath> paths);

private:
    // One turn toward targetRotation, on this component: each fixed step the node's
    // rotation becomes nlerp(its rotation, targetRotation, z) for z = 0, 0.2, …, 0.8.
    Sequence Rotate();
    void RestartRotate();

    SequenceRunner::Id _rotate = 0;
};

} // namespace Fenwold
