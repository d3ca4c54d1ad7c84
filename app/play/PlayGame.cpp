#include "app/play/PlayGame.h"

#include "game/army/Pterodactyl.h"
#include "game/core/GameManagerStatics.h"

#include <cmath>

namespace Fenwold {

glm::vec2 PlayGame::ReferencePoint(glm::vec2 pixel) const {
    const glm::vec2 point = glm::round(_host.route().ToReference(pixel));
    return glm::clamp(point, glm::vec2(0.0f), PointerRoute::ReferenceSize);
}

bool PlayGame::Still() const {
    return GameManagerStatics::State == GameState::READY_TO_PLAY &&
           !_host.scene().FindObjectOfType<Pterodactyl>();
}

void PlayGame::Pointer(PointerEvent::Type type, glm::vec2 pixel) {
    const glm::vec2 point = ReferencePoint(pixel);
    switch (type) {
    case PointerEvent::Type::Down:
        _host.route().Press(point);
        break;
    case PointerEvent::Type::Move:
        _host.route().Move(point);
        break;
    case PointerEvent::Type::Up:
        _host.route().Release(point);
        break;
    }
}

} // namespace Fenwold
