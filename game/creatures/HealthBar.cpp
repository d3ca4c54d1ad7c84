/*
 * Keeps a health fraction, mirrors it in the fill model's x scale, and resets the node's world
 * rotation each frame so a turning parent cannot tilt it.
 */
#include "game/creatures/HealthBar.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace Fenwold {

void HealthBar::UpdateBar(int current, int max) {
    // The casts avoid integer division: 30 of 120 gives 0.25. Health -20 of 100 stores -0.2 but
    // draws as 0.
    _fillAmount = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    if (Node* fill = _fillModel.Get()) {
        fill->SetLocalScale({std::clamp(_fillAmount, 0.0f, 1.0f), 1.0f, 1.0f});
    }
}

void HealthBar::Start() {
    _localT = &node();
}

glm::quat HealthBar::FacingRotation() {
    // Euler angles applied z, then x, then y, as authored rotations are.
    const glm::quat y = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    const glm::quat x = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));
    return y * x;
}

void HealthBar::Update() {
    if (Node* t = _localT.Get()) {
        t->SetRotation(FacingRotation());
    }
}

} // namespace Fenwold
