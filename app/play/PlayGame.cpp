/*
 * Turns the interface's scene pointer events into presses and releases on physics colliders. The
 * constructor subscribes a handler, which casts a ray through the main camera as it stands at that
 * event; the destructor cancels the subscription.
 */
#include "app/play/PlayGame.h"

#include "game/content/ArenaBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsService.h"
#include "platform/ui/PointerEvent.h"

namespace Fenwold {

namespace {

// Every layer but the spawn trigger volumes, which a finger passes through.
LayerMask TapMask() {
    const std::optional<int> triggers = Layers::Global().Find(ArenaBuilder::TriggerLayer);
    // With no layer of that name nothing is taken out and the mask stays AllLayers.
    return AllLayers & ~(triggers ? Layers::Bit(*triggers) : 0u);
}

} // namespace

PlayGame::PlayGame(GameHost& host) : _host(host) {
    _colliderTaps = _host.interface().OnScenePointer.Subscribe([this](const PointerEvent& event) {
        if (event.pointerId != 0) {
            return;
        }
        const Camera* camera = Camera::Main(&_host.scene());
        if (!camera) {
            // Without a camera there is no ray, so a pending press is dropped.
            _host.physics().CancelPress();
            return;
        }
        const Ray ray = camera->ScreenPointToRay(event.pixel);
        if (event.type == PointerEvent::Type::Down) {
            _host.physics().PressAt(ray, TapMask());
        } else if (event.type == PointerEvent::Type::Up) {
            _host.physics().ReleaseAt(ray, TapMask());
        }
    });
}

PlayGame::~PlayGame() {
    _colliderTaps.Cancel();
}

} // namespace Fenwold
