#pragma once

#include "game/arena/BezierPath.h"
#include "game/data/RoadSegment.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace Fenwold {

class Node;

// A stage's road: its Bézier segments in travel order, on the stage's road node. Each
// segment after the first starts where the previous one ends (JoinSegments keeps it so).
//
//   BezierFullPatth& road = BezierFullPatth::Build(roadNode, stage.road);
//   cortege.StartMove(road.Paths());
class BezierFullPatth : public ComponentOf<BezierFullPatth> {
public:
    // What the authoring view draws (a tools front end shows it; the game never does).
    struct AuthoringView {
        static constexpr int PointsPerSegment = 20;
        static constexpr float CubeEdge = 0.1f;
        // Red line pieces joining each segment's points at t = 0, 0.05, …, 0.95.
        std::vector<std::pair<glm::vec3, glm::vec3>> redLines;
        // A green cube of edge CubeEdge at each of those points.
        std::vector<glm::vec3> greenCubes;
    };

    const std::vector<BezierPath>& Paths() const { return _paths; }

    // Builds the road under `roadNode` from content: one child per segment holding its four
    // point nodes (P0..P3, placed at the segment's points relative to `roadNode`), then
    // joins the segments. Returns the road component added to `roadNode`.
    static BezierFullPatth& Build(Node& roadNode, const std::vector<RoadSegment>& road);

    // Moves the P0 node of every segment after the first onto the P3 of the one before,
    // in travel order, so the road is continuous.
    void JoinSegments();

    // Draws the authoring view of every segment and, after segment k, moves the P0 of
    // segment k + 1 onto the P3 of segment k (as JoinSegments).
    AuthoringView DrawAuthoringView();

    // Authored.
    std::vector<BezierPath> _paths;
};

} // namespace Fenwold
