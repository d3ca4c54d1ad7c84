#pragma once

#include "game/core/ManagerContainer.h"
#include "game/data/ConfigMaster.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Fenwold {

class GameManager;

// What the controller's parts (GameBoot, LobbyShop, GameStateMachine, SceneTransitions)
// share: each is a view of the one GameManager, made where it is used and holding nothing
// of its own, so the controller's state stays in the component the scene owns. A part
// never keeps `this` in a handler that outlives the call: handlers hold the controller.
class FlowPart {
public:
    explicit FlowPart(GameManager& game);

protected:
    // Runs `fn` on the manager when the scene has it: every manager is optional to the
    // controller, and a scene without one skips its part.
    template <class T, class Fn> static void With(T* manager, Fn fn) {
        if (manager) {
            fn(*manager);
        }
    }
    static void SetText(const Ref<Text>& label, const std::string& text) {
        if (Text* target = label.Get()) {
            target->text = text;
        }
    }

    GameManager& _game;
    const Ref<ManagerContainer>& _container;
    const std::shared_ptr<const ConfigMaster>& _config;
};

} // namespace Fenwold
