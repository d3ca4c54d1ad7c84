#pragma once

#include "game/content/UiLayoutJson.h"
#include "game/data/PlayerDataFlush.h"
#include "game/support/GameSceneFixture.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>

namespace Fenwold::Testing {

// The real game scene with its interface: the shipped layout (content/ui.json), so a test
// taps buttons where a player would.
class InterfaceSceneFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UiLayoutJson::Result loaded = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        layout = loaded.layout;
    }

    // Boots the game with its interface and runs the first frame.
    void Boot() {
        interface = nullptr;
        ui = nullptr;
        GameSceneFixture::Boot();
        ASSERT_NE(host, nullptr);
        interface = &host->interface();
        ui = container ? container->UI() : nullptr;
        ASSERT_NE(ui, nullptr);
    }

    // The kind of the first lit screen, or "".
    std::string Screen() const {
        const auto lit = ui->LitScreens();
        return lit.empty() ? "" : std::string(UIKinds::NameOf(*lit.front()));
    }
    // A press and release at the centre of the button, delivered in the next frame.
    void TapOn(const Button& button) {
        interface->ApplyLayouts();
        const Canvas* canvas = RectTransform::CanvasOf(button.node());
        ASSERT_NE(canvas, nullptr);
        interface->Tap(canvas->CanvasToScreen(RectTransform::CanvasRectOf(button.node()).center()));
        Frames(1);
    }

    InterfaceService* interface = nullptr;
    UIManager* ui = nullptr;
};

} // namespace Fenwold::Testing
