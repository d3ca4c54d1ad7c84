/*
 * Works out how long each tower can be tapped during a stage's drive, without running the game.
 * Drive turns the road into one cortege position per fixed step, SecondsInView places a camera at
 * each of them and asks InView about every tower, and Check turns stretches that are too short
 * into messages. HudRects supplies the panels that InView treats as cover, in the same y-down
 * coordinates.
 */
#include "game/content/TowerSight.h"

#include "game/arena/Bezier.h"
#include "game/arena/BezierFollower.h"
#include "game/arena/BezierMotion.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/UiLayout.h"
#include "game/ui/MoveScreen.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Fenwold {

namespace {

// Where the cortege stands after each fixed step of its drive, as BezierFollower moves it.
std::vector<glm::vec3> Drive(const StageData& stage) {
    std::vector<glm::vec3> steps;
    glm::vec3 position = stage.cortegeSpawn;
    for (const RoadSegment& s : stage.road) {
        // The curve's parameter starts again at 0 for each segment, while the cortege's position
        // carries over. The value t = 1 itself is not sampled.
        for (float t = 0.0f; t < 1.0f; t += BezierFollower::ParameterStep) {
            const glm::vec3 target = Bezier::GetPoint(s.p0, s.p1, s.p2, s.p3, t);
            // Each pass is one fixed step, so the length of `steps` measures time. From 1.12 units
            // away, with a trail of 1 and a step of 0.05, the distance goes 1.07, 1.02, 0.97:
            // three entries, then the next t.
            while (glm::distance(position, target) > BezierFollower::TrailDistance) {
                position = BezierMotion::MoveTowards(position, target, BezierFollower::StepDistance);
                steps.push_back(position);
            }
        }
    }
    return steps;
}

bool Overlaps(const TowerSight::ViewRect& a, glm::vec2 min, glm::vec2 max) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: a panel ending
    // at x = 100 leaves a tower starting at x = 100 clear.
    return min.x < a.position.x + a.size.x && a.position.x < max.x && min.y < a.position.y + a.size.y &&
           a.position.y < max.y;
}

bool InView(const Camera& camera, const glm::vec3& foot, const TowerSight::View& view) {
    const float half = 0.5f * ArenaBuilder::TowerWidth;
    glm::vec2 min(1e9f);
    glm::vec2 max(-1e9f);
    // The bits of `corner` choose the side in x (1), foot or top (2) and the side in z (4). Corner
    // 5 is thus the foot at +x, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point =
            foot + glm::vec3((corner & 1) ? half : -half, (corner & 2) ? ArenaBuilder::TowerHeight : 0.0f,
                             (corner & 4) ? half : -half);
        const glm::vec3 screen = camera.WorldToScreenPoint(point);
        // A point behind the near plane has no usable screen position, so one such corner rules
        // the tower out for this step.
        if (screen.z < camera.nearClipPlane) {
            return false;
        }
        // The reference view's y runs down from its top edge.
        const glm::vec2 flat(screen.x, view.size.y - screen.y);
        min = glm::min(min, flat);
        max = glm::max(max, flat);
    }
    if (min.x < 0.0f || min.y < 0.0f || max.x > view.size.x || max.y > view.size.y) {
        return false;
    }
    // Measured on the box around the eight projected corners, and both axes must reach minSize:
    // 200 by 79 fails against 80.
    if (max.x - min.x < view.minSize || max.y - min.y < view.minSize) {
        return false;
    }
    return std::none_of(view.hud.begin(), view.hud.end(),
                        [&](const TowerSight::ViewRect& panel) { return Overlaps(panel, min, max); });
}

std::string Seconds(float value) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
    return text;
}

} // namespace

std::vector<float> TowerSight::SecondsInView(const StageData& stage, const View& view) {
    // The camera hangs on a node local to this call, so the measurement needs no scene.
    Node eye("TowerSightCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetPixelSize(static_cast<int>(view.size.x), static_cast<int>(view.size.y));
    camera.fieldOfView = view.camera.fieldOfView;

    std::vector<int> longest(stage.towers.size(), 0);
    std::vector<int> running(stage.towers.size(), 0);
    for (const glm::vec3& cortege : Drive(stage)) {
        const glm::vec3 from = cortege + view.camera.offset;
        eye.SetPositionAndRotation(from, Node::LookRotation(cortege - from));
        for (std::size_t i = 0; i < stage.towers.size(); ++i) {
            // One step out of view starts the count again. With 100 steps in view, one out and 160
            // in, the longest run is 160, which at 0.02 s a step gives 3.2 s.
            running[i] = InView(camera, stage.towers[i].position, view) ? running[i] + 1 : 0;
            longest[i] = std::max(longest[i], running[i]);
        }
    }
    std::vector<float> seconds;
    for (int steps : longest) {
        seconds.push_back(static_cast<float>(steps) * view.fixedStep);
    }
    return seconds;
}

std::vector<std::string> TowerSight::Check(const ConfigMaster& config, const View& view,
                                           const std::string& label) {
    std::vector<std::string> faults;
    for (std::size_t a = 0; a < config.arenas.size(); ++a) {
        const ArenaData& arena = config.arenas[a];
        for (std::size_t s = 0; s < arena.stages.size(); ++s) {
            const StageData& stage = arena.stages[s];
            const std::vector<float> seconds = SecondsInView(stage, view);
            for (std::size_t t = 0; t < seconds.size(); ++t) {
                // The limit itself passes: 150 steps of 0.02 s are enough.
                if (seconds[t] >= MinSeconds) {
                    continue;
                }
                faults.push_back(label + ": arenas[" + std::to_string(a) + "].stages[" + std::to_string(s) +
                                 "].towers[" + std::to_string(t) + "]: stage \"" + stage.name + "\" of " +
                                 arena.name + ": the tower is in full view of the arena camera, " +
                                 std::to_string(static_cast<int>(view.minSize)) + " px or more, for " +
                                 Seconds(seconds[t]) + " s of the drive; expected at least " +
                                 Seconds(MinSeconds) + " s (move it nearer the road or reframe the camera)");
            }
        }
    }
    return faults;
}

std::vector<TowerSight::ViewRect> TowerSight::HudRects(const UiLayout& layout) {
    std::vector<ViewRect> rects;
    // The tree lives until this function returns, so the rectangles are copied out as plain
    // values.
    UiLayout::Tree tree = layout.Build();
    const Canvas* root = tree.canvas->GetComponent<Canvas>();
    const float height = root ? root->size().y : Canvas::DefaultReferenceResolution.y;
    for (UIScreen* screen : tree.screens) {
        if (!screen->node().GetComponent<MoveScreen>()) {
            continue;
        }
        for (const std::unique_ptr<Node>& panel : screen->node().children()) {
            // The panel's own flag is asked, since the screen above it starts hidden in a fresh
            // tree.
            if (!panel->activeSelf()) {
                continue;
            }
            const Rect rect = RectTransform::CanvasRectOf(*panel);
            // Canvas rectangles are measured from the bottom edge, ViewRect from the top. A panel
            // 200 high at y = 0 on a canvas of 1920 gets 1920 - 0 - 200 = 1720.
            rects.push_back({{rect.position.x, height - rect.position.y - rect.size.y}, rect.size});
        }
    }
    return rects;
}

} // namespace Fenwold
