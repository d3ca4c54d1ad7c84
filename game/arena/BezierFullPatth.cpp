/*
 * Builds a road's nodes from content and keeps its curve continuous. Build makes the point nodes,
 * stores references to them in `_paths` and ends with JoinSegments, which closes gaps between
 * neighbours. DrawAuthoringView joins the segments too while it samples them, so calling it can
 * move nodes.
 */
#include "game/arena/BezierFullPatth.h"

#include "platform/scene/Node.h"

#include <string>

namespace Fenwold {

BezierFullPatth& BezierFullPatth::Build(Node& roadNode, const std::vector<RoadSegment>& road) {
    auto& component = roadNode.AddComponent<BezierFullPatth>();
    for (std::size_t k = 0; k < road.size(); ++k) {
        Node& segment = roadNode.AddChild("Segment " + std::to_string(k));
        auto point = [&](const char* name, const glm::vec3& at) {
            Node& p = segment.AddChild(name);
            p.SetLocalPosition(at);
            return Ref<Node>(&p);
        };
        BezierPath path;
        path._p0 = point("P0", road[k].p0);
        path._p1 = point("P1", road[k].p1);
        path._p2 = point("P2", road[k].p2);
        path._p3 = point("P3", road[k].p3);
        component._paths.push_back(path);
    }
    component.JoinSegments();
    return component;
}

void BezierFullPatth::JoinSegments() {
    // The first segment keeps its own start, and an empty or one-segment road is left alone. Only
    // P0 moves, so closing a gap changes the curve's shape while its controls stay put.
    for (std::size_t k = 1; k < _paths.size(); ++k) {
        _paths[k].UpdateP0(_paths[k - 1].P3()->position());
    }
}

BezierFullPatth::AuthoringView BezierFullPatth::DrawAuthoringView() {
    AuthoringView view;
    for (std::size_t k = 0; k < _paths.size(); ++k) {
        const BezierPath& path = _paths[k];
        glm::vec3 previous = path.GetPoint(0.0f);
        // The last sample is t = 19 · 0.05 = 0.95, so a segment gives 20 cubes and 19 lines.
        for (int i = 0; i < AuthoringView::PointsPerSegment; ++i) {
            const glm::vec3 point = path.GetPoint(float(i) * 0.05f);
            if (i > 0) {
                view.redLines.emplace_back(previous, point);
            }
            view.greenCubes.push_back(point);
            previous = point;
        }
        // Done before the next pass samples segment k + 1, so that segment is drawn from its
        // joined start.
        if (k + 1 < _paths.size()) {
            _paths[k + 1].UpdateP0(path.P3()->position());
        }
    }
    return view;
}

} // namespace Fenwold
