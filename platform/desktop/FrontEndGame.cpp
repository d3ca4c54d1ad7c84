/*
 * Default input handling for a game host: pointer events and wheel notches go unchanged, within
 * the call, to whatever `interface()` returns, so an override that does not call these keeps input
 * from the interface.
 */
#include "platform/desktop/FrontEndGame.h"

#include "platform/ui/InterfaceService.h"

namespace Fenwold {

void FrontEndGame::Pointer(PointerEvent::Type type, glm::vec2 pixel) {
    InterfaceService& ui = interface();
    switch (type) {
    case PointerEvent::Type::Down:
        ui.PointerDown(pixel);
        break;
    case PointerEvent::Type::Move:
        ui.PointerMove(pixel);
        break;
    case PointerEvent::Type::Up:
        ui.PointerUp(pixel);
        break;
    }
}

void FrontEndGame::Wheel(glm::vec2 pixel, float notches) {
    interface().Wheel(pixel, notches);
}

} // namespace Fenwold
