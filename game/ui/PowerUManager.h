#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Fenwold {

class Camera;
class Canvas;
class Cortege;
class Node;
class PowerUI;
class PowerUICortege;
class PowerUICreature;

// Creates the labels that follow the enemy squads and the cortege, one per followed node,
// and places them every frame after all updates (LateUpdate), in the order they were
// added. For each label, with k the canvas scale factor, W × H its pixel size, P the
// target's projection by `_camera` in pixels and m half the label's width:
//
//   x = P.x / k, y = P.y / k                          target in front (or in the camera plane)
//   x = −P.x / k, y = 2960 or 0                       target behind: the top edge when the
//                                                     camera is lower than the target
//   anchored position = (clamp(x, m, W/k − m), clamp(y + yOffsetCortegepower, m, H/k − m))
//
// and the label's size becomes the size of the most recently created label. An entry
// whose target or label is gone is removed (its label destroyed) and ends that frame's
// placing: one removal per frame, the labels after it keep their place until next frame.
//
// Then no label covers another or a panel of the screen the manager is on (its node's
// siblings: the road bar, the captive counter, the rage button): from the top down, a
// label that would is moved straight down until it is clear, or, when that cannot clear it
// on the view (near its bottom), straight up (KeepApart); and no tap prompt
// over a squad or a tower meets a label's pictures, a panel or another prompt
// (TapPromptClearance).
class PowerUManager : public ComponentOf<PowerUManager> {
public:
    // Canvas units of the behind-camera label's height when the target is above the camera.
    static constexpr float BehindTop = 2960.0f;

    /// @name Authored
    /// @{
    // Empty: the canvas the manager's node is on.
    Ref<Canvas> _canvas;
    // Templates.
    Ref<PowerUICreature> _powerUIPrefabCreature;
    Ref<PowerUICortege> _powerUIPrefabCortege;
    // Empty: the scene's main camera.
    Ref<Camera> _camera;
    float yOffsetCortegepower = 250.0f;
    // Parent of the squad labels.
    Ref<Node> powerUIsTransform;
    /// @}

    // Each label's node is named "PowerUI <target's name>", with any "/" or "." of that name
    // made a space, so interface paths through it stay unambiguous.
    //
    // The cortege's label for `target`, under this component's node, initialised with
    // `owner` (enemy flag set; the cortege label ignores it). `powerUI` is nullptr when
    // `target` already has a label or there is no template (nothing is created then).
    void AddTargetCortege(PowerUICortege*& powerUI, Node& target, Cortege& owner);
    // A squad's label for `target`, under `powerUIsTransform` (this node when empty).
    void AddTargetCreature(PowerUICreature*& powerUICreature, Node& target, Component& owner, bool enemyTeam);
    // The world point lies behind the camera: forward · (point − camera position) < 0.
    // False without a camera.
    bool IsBehind(const glm::vec3& point) const;
    // The camera and canvas used for placing (authored, else the fallbacks above).
    Camera* ProjectionCamera() const;
    Canvas* PlacementCanvas() const;

    // Size (canvas units) of the most recently created label.
    glm::vec2 StartStrengthWindowSize() const { return _startStrengthWindowSize; }
    // The entries in placing order (removed ones included until the loop removes them).
    const std::vector<std::pair<Ref<Node>, Ref<PowerUI>>>& TargetsNode() const { return _targetsNode; }

    // The texts shown on each label that is shown, in placing order (for reports).
    std::vector<std::vector<std::string>> ShownTexts() const;

    // The canvas rectangles of the screen's panels (the manager's node's siblings) and of
    // every graphic the labels draw now.
    std::vector<Rect> PanelRects() const;
    std::vector<Rect> LabelGraphicRects() const;

    void LateUpdate() override;

private:
    // Shared by both AddTarget operations: copy, parent, initialise, scale, record.
    PowerUI* AddTarget(const PowerUI& prefab, Node& folder, Node& target, Component& owner, bool enemy);
    bool HasTarget(const Node& target) const;
    void Place(Node& target, PowerUI& label);
    void KeepApart();
    // The tap prompts over the squads and towers kept off the labels and the panels.
    void KeepPromptsClear();

    // In insertion order: the placing walks them in the order they were added.
    std::vector<std::pair<Ref<Node>, Ref<PowerUI>>> _targetsNode;
    glm::vec2 _startStrengthWindowSize{0.0f};
};

} // namespace Fenwold
