#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

class Camera;
class ClipPlayer;
class Node;

// The tap prompt over an enemy squad and over the tutorial's towers: a world-space text
// with its clip. Every frame it turns its forward axis along the line from the main camera
// through its node, with the world's up as up, so that its text reads from the camera.
class TargetEnemyUI : public ComponentOf<TargetEnemyUI> {
public:
    /// @name Authored
    /// @{
    // A node with a WorldText.
    Ref<Node> tapText;
    Ref<ClipPlayer> anim;
    /// @}

    // Shows the prompt and plays its clip. With an `enemyValue` other than 0, and the text
    // node itself active, the text becomes "TAP x<enemyValue>"; with 0 it stays as authored.
    // The camera is not used (the prompt turns to the main camera).
    void Init(Camera* camera, int enemyValue);

    // Takes the main camera.
    void Start() override;
    void Update() override;

    TargetEnemyUI();
    TargetEnemyUI(const TargetEnemyUI& other);
    ~TargetEnemyUI() override;

    // The text back at its authored place under the prompt, then moved `shift` (world
    // units) from there: the screen keeps it clear of what it draws over the scene.
    void PlaceText(const glm::vec3& shift);

    // Every prompt that exists, in play or not, in no particular order.
    static const std::vector<TargetEnemyUI*>& All() { return _all; }

private:
    static inline std::vector<TargetEnemyUI*> _all;
    Ref<Camera> _camera;
    // The text's authored local position, taken when it is first placed.
    bool _restTaken = false;
    glm::vec3 _textRest{0.0f};
};

} // namespace Fenwold
