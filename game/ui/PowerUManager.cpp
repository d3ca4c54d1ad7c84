/*
 * Holds pairs of target and label and, in LateUpdate, places each label at its target's
 * projection, moves labels off panels and each other, then fits the tap prompts around the result.
 * Place writes the anchored position afresh, so a shift made by KeepApart in the last frame is
 * dropped before the new one is worked out. Prompts come last because they need the labels' final
 * places. Pairs enter through AddTarget and leave only in LateUpdate.
 */
#include "game/ui/PowerUManager.h"

#include "game/arena/Cortege.h"
#include "game/arena/PowerUI.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/TapPromptClearance.h"
#include "platform/camera/Camera.h"
#include "platform/core/Console.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Fenwold {

namespace {

// Low bound first, as the placement rule reads: a bound pair that crosses (a label wider
// than the canvas) gives the low bound.
float Clamp(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

// A target named by its template's path ("Cortege/LobbyCortege") must not put the interface
// path separators into the label's name: "/" and "." become spaces.
std::string PlainName(std::string name) {
    for (char& c : name) {
        if (c == '/' || c == '.') {
            c = ' ';
        }
    }
    return name;
}

} // namespace

void PowerUManager::AddTargetCortege(PowerUICortege*& powerUI, Node& target, Cortege& owner) {
    // Cleared first, so the caller's pointer is null on each path that yields no label, whatever
    // it held before.
    powerUI = nullptr;
    if (const PowerUICortege* prefab = _powerUIPrefabCortege.Get()) {
        powerUI = dynamic_cast<PowerUICortege*>(AddTarget(*prefab, node(), target, owner, true));
    }
}

void PowerUManager::AddTargetCreature(PowerUICreature*& powerUICreature, Node& target, Component& owner,
                                      bool enemyTeam) {
    powerUICreature = nullptr;
    if (const PowerUICreature* prefab = _powerUIPrefabCreature.Get()) {
        Node& folder = powerUIsTransform ? *powerUIsTransform : node();
        powerUICreature =
            dynamic_cast<PowerUICreature*>(AddTarget(*prefab, folder, target, owner, enemyTeam));
    }
}

// A target whose label was destroyed still counts as labelled until LateUpdate drops the pair, so
// a new label for it is refused until then.
bool PowerUManager::HasTarget(const Node& target) const {
    for (const auto& [node, label] : _targetsNode) {
        if (node == &target) {
            return true;
        }
    }
    return false;
}

PowerUI* PowerUManager::AddTarget(const PowerUI& prefab, Node& folder, Node& target, Component& owner,
                                  bool enemy) {
    if (HasTarget(target)) {
        Console::Warning("PowerUManager: " + target.name() + " already has a label");
        return nullptr;
    }
    Node& copy = scene()->Instantiate(prefab.node(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.SetName("PowerUI " + PlainName(target.name()));
    copy.SetParent(&folder, true);
    PowerUI* label = copy.GetComponent<PowerUI>();
    if (!label) {
        return nullptr;
    }
    label->Initialize(owner, enemy);
    // The scale is relative to the parent, so it is set after SetParent.
    copy.SetLocalScale(glm::vec3(1.0f));
    _targetsNode.emplace_back(&target, label);
    if (const Fenwold::RectTransform* rect = label->RectTransform()) {
        // Place gives this size to all labels, squads and cortege alike, so the newest label
        // decides it for the older ones too. A label without a rectangle leaves the earlier size
        // standing.
        _startStrengthWindowSize = rect->sizeDelta;
    }
    return label;
}

Camera* PowerUManager::ProjectionCamera() const {
    return _camera ? _camera.Get() : Camera::Main(scene());
}

Canvas* PowerUManager::PlacementCanvas() const {
    return _canvas ? _canvas.Get() : Fenwold::RectTransform::CanvasOf(node());
}

std::vector<std::vector<std::string>> PowerUManager::ShownTexts() const {
    std::vector<std::vector<std::string>> shown;
    for (const auto& [target, label] : _targetsNode) {
        if (!label || !label->isActiveAndEnabled()) {
            continue;
        }
        // Added before its texts are looked at, so a shown label with no visible text gives an
        // empty list rather than being left out.
        std::vector<std::string>& texts = shown.emplace_back();
        for (const Ref<Text>& text : label->TextsAll()) {
            if (text && text->isActiveAndEnabled()) {
                texts.push_back(text->text);
            }
        }
    }
    return shown;
}

bool PowerUManager::IsBehind(const glm::vec3& point) const {
    const Camera* camera = ProjectionCamera();
    if (!camera) {
        return false;
    }
    const Node& eye = camera->node();
    // Only the sign counts: a point 5 units straight behind gives a negative value, and one level
    // with the camera gives 0, which is not behind.
    return glm::dot(eye.forward(), point - eye.position()) < 0.0f;
}

void PowerUManager::LateUpdate() {
    for (std::size_t i = 0; i < _targetsNode.size(); ++i) {
        Node* target = _targetsNode[i].first.Get();
        PowerUI* label = _targetsNode[i].second.Get();
        if (!target || !label) {
            // The label hangs under its folder, not under the target, so it does not go when the
            // target does and has to be destroyed here.
            if (Node* orphan = label ? &label->node() : nullptr) {
                scene()->Destroy(orphan);
            }
            _targetsNode.erase(_targetsNode.begin() + std::ptrdiff_t(i));
            // The erase moves later entries down one index, so carrying on with the loop would
            // skip one. Leaving here also passes over KeepApart and KeepPromptsClear for this
            // frame; two targets lost together take two frames to clear.
            return;
        }
        Place(*target, *label);
    }
    KeepApart();
    KeepPromptsClear();
}

std::vector<Rect> PowerUManager::PanelRects() const {
    std::vector<Rect> panels;
    if (const Node* screen = node().parent()) {
        for (const std::unique_ptr<Node>& panel : screen->children()) {
            // The manager's own node is left out because labels can hang under it, and they would
            // then be obstacles to themselves.
            if (panel.get() != &node() && panel->activeInHierarchy()) {
                panels.push_back(Fenwold::RectTransform::CanvasRectOf(*panel));
            }
        }
    }
    return panels;
}

std::vector<Rect> PowerUManager::LabelGraphicRects() const {
    std::vector<Rect> drawn;
    for (const auto& [target, label] : _targetsNode) {
        if (!target || !label || !label->node().activeInHierarchy()) {
            continue;
        }
        for (const Graphic* graphic : label->node().GetComponentsInChildren<Graphic>()) {
            // A fully transparent graphic shows nothing, so it takes no room from a prompt.
            if (graphic->isActiveAndEnabled() && graphic->DrawnColor().a > 0.0f) {
                drawn.push_back(graphic->CanvasRect());
            }
        }
    }
    return drawn;
}

void PowerUManager::KeepPromptsClear() {
    const Camera* camera = ProjectionCamera();
    const Canvas* canvas = PlacementCanvas();
    if (!camera || !canvas) {
        return;
    }
    // Uses the graphics the labels draw, where KeepApart uses each label's whole rectangle.
    std::vector<Rect> taken = LabelGraphicRects();
    TapPromptClearance::Apply(taken, PanelRects(), *camera, *canvas);
}

void PowerUManager::KeepApart() {
    // Canvas units between a moved label and what it was moved clear of.
    constexpr float Gap = 8.0f;
    struct Placed {
        Fenwold::RectTransform* transform;
        Rect rect;
    };
    std::vector<Placed> labels;
    for (const auto& [target, label] : _targetsNode) {
        Fenwold::RectTransform* transform = label ? label->RectTransform() : nullptr;
        if (target && transform && label->node().activeInHierarchy()) {
            labels.push_back({transform, Fenwold::RectTransform::CanvasRectOf(label->node())});
        }
    }
    if (labels.empty()) {
        return;
    }
    // Starts with the panels, which never move here; each label joins once settled, so later
    // labels give way to earlier ones.
    std::vector<Rect> taken = PanelRects();
    const auto overlap = [](const Rect& a, const Rect& b) {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap.
        return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
               b.min().y < a.max().y;
    };
    // From the top of the screen down, each label clear of everything above it.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.max().y > b.rect.max().y; });
    const Canvas* canvas = PlacementCanvas();
    // Without a canvas the height is unknown; 0 switches off the tests against the upper edge.
    const float top = canvas ? canvas->size().y : 0.0f;
    // Moves `rect` clear of everything taken, down (-1) or up (+1): how far, and whether it
    // came clear before it left the view (or the passes ran out).
    struct Move {
        float by = 0.0f;
        bool clear = false;
    };
    // Works on a copy of the rectangle, so both directions can be tried from the same start before
    // the label itself is moved.
    const auto clear = [&](Rect rect, float direction) {
        Move move;
        // A step puts the rectangle wholly past the one it hit, and later steps go the same way,
        // so no obstacle is met twice. One pass per obstacle and a last one to find nothing left
        // are therefore enough.
        for (std::size_t pass = 0; pass <= taken.size(); ++pass) {
            const auto hit = std::find_if(taken.begin(), taken.end(),
                                          [&](const Rect& other) { return overlap(rect, other); });
            if (hit == taken.end()) {
                move.clear = true;
                return move;
            }
            // Reached only while something is still hit, so a rectangle that came clear beyond an
            // edge is reported as clear; the caller checks the edges itself.
            if (rect.min().y <= 0.0f || (top > 0.0f && rect.max().y >= top)) {
                return move;
            }
            // For a label spanning y 400 to 500 and an obstacle spanning 450 to 520, down gives
            // -(500 - 450 + 8) = -58, ending at 342 to 442; up gives 520 - 400 + 8 = 128, ending
            // at 528 to 628.
            const float step =
                direction < 0.0f ? -(rect.max().y - hit->min().y + Gap) : hit->max().y - rect.min().y + Gap;
            rect.position.y += step;
            move.by += step;
        }
        return move;
    };
    // The sort is stable, so labels with equal tops keep the order they were added in and the same
    // one gives way each frame.
    for (Placed& placed : labels) {
        // Down, as a rule; up when down cannot clear it on the view (a squad near the
        // bottom, under the rage button); where neither can, as far down as it goes.
        Move move = clear(placed.rect, -1.0f);
        Rect down = placed.rect;
        down.position.y += move.by;
        // Clear is not enough: a label at 40 to 140 under a panel at 100 to 200 moves by -48 to -8
        // to 92, clear but partly below the view, so up is tried.
        if (!move.clear || down.min().y < 0.0f) {
            const Move up = clear(placed.rect, 1.0f);
            Rect lifted = placed.rect;
            lifted.position.y += up.by;
            if (up.clear && (top <= 0.0f || lifted.max().y <= top)) {
                move = up;
            }
        }
        if (move.by != 0.0f) {
            // The stored rectangle moves with the transform, since the labels still to come are
            // tested against it.
            placed.rect.position.y += move.by;
            placed.transform->anchoredPosition.y += move.by;
        }
        taken.push_back(placed.rect);
    }
}

void PowerUManager::Place(Node& target, PowerUI& label) {
    const Camera* camera = ProjectionCamera();
    const Canvas* canvas = PlacementCanvas();
    Fenwold::RectTransform* rect = label.RectTransform();
    if (!camera || !canvas || !rect) {
        return;
    }
    // Projection and pixel size are in screen pixels; dividing by k turns them into canvas units,
    // so with k = 2 pixel 600 becomes 300.
    const float k = canvas->scaleFactor();
    const glm::vec2 pixels = canvas->pixelRect().size;
    const glm::vec3 world = target.position();
    const glm::vec3 projected = camera->WorldToScreenPoint(world);
    float x = projected.x / k;
    float y = 0.0f;
    if (IsBehind(world)) {
        // A positive projection turns negative and is then clamped to the left margin; a negative
        // one lands to the right of it.
        x = -x;
        // The offset and clamp below still apply, so BehindTop ends at the upper margin on any
        // canvas it overshoots.
        y = camera->node().position().y < world.y ? BehindTop : 0.0f;
    } else {
        y = projected.y / k;
    }
    // Half the width serves as the margin on all four sides: a label 200 wide on a canvas 1080
    // wide keeps x within 100 to 980. It is read before sizeDelta is replaced below, so a changed
    // size affects the margin from the next placing.
    const float margin = rect->sizeDelta.x * 0.5f;
    const float placedX = Clamp(x, margin, pixels.x / k - margin);
    const float placedY = Clamp(y + yOffsetCortegepower, margin, pixels.y / k - margin);
    rect->sizeDelta = _startStrengthWindowSize;
    rect->anchoredPosition = {placedX, placedY};
}

} // namespace Fenwold
