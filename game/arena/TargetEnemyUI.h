#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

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

private:
    Ref<Camera> _camera;
};

} // namespace Fenwold
