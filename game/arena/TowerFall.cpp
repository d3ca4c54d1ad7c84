/*
 * Polls the tower each frame and, once it reports fallen, poses the model from a progress value
 * that runs from 0 to 1.
 */
#include "game/arena/TowerFall.h"

#include "game/arena/Tower.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Fenwold {

void TowerFall::LateUpdate() {
    const Tower* tower = _tower.Get();
    Node* model = _model.Get();
    if (!tower || !model || !tower->Fallen() || _progress >= 1.0f) {
        return;
    }
    // After 0.75 seconds progress is 0.5 and eased 0.25: a tilt of 19.5 degrees, sunk by 0.15.
    _progress = std::min(1.0f, _progress + Time::deltaTime() / Seconds);
    // Slow at first, then crashing down.
    const float eased = _progress * _progress;
    model->SetLocalRotation(glm::angleAxis(glm::radians(Degrees * eased), glm::vec3(1.0f, 0.0f, 0.0f)));
    model->SetLocalPosition({0.0f, -Sink * eased, 0.0f});
}

} // namespace Fenwold
