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

// The real game scene with its interface: the shipped layout (content/ui.json) and an
// InterfaceService on the loop, so a test taps buttons where a player would.
class InterfaceSceneFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UiLayoutJson::Result ui = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(ui.Ok()) << (ui.errors.empty() ? "" : ui.errors.front());
        layout = ui.layout;
    }
    void TearDown() override {
        // The loop calls the service: both go before the scene.
        loop.reset();
        interface.reset();
        GameSceneFixture::TearDown();
    }

    // Builds the scene with its interface and runs the boot frame.
    void Boot() {
        scene = std::make_unique<Scene>();
        interface = std::make_unique<InterfaceService>(*scene);
        loop = std::make_unique<FrameLoop>(*scene);
        loop->AddService(interface.get());
        loop->AddService(&_saveFlush);
        scene->SetBuilder(
            [config = config, layout = layout](Scene& s) { GameSceneBuilder(config, layout).Build(s); });
        scene->Build();
        Frames(1);
        container = scene->FindObjectOfType<ManagerContainer>();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
        ASSERT_NE(game, nullptr);
        ui = container->UI();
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

    std::shared_ptr<const UiLayout> layout;
    std::unique_ptr<InterfaceService> interface;
    UIManager* ui = nullptr;

private:
    PlayerDataFlush _saveFlush;
};

} // namespace Fenwold::Testing
