#pragma once

// The shipped arena screen (content/ui.json) on a bare scene, with the managers its parts
// read: a registry, the rage meter and the screen registry. The screen is shown.

#include "game/army/Rage.h"
#include "game/content/UiLayout.h"
#include "game/content/UiLayoutJson.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/SlavesUIManager.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSceneFixture.h"

namespace Fenwold::Testing {

class MoveScreenFixture : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        UiLayoutJson::Result loaded = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(loaded.layout);
        UiLayout::Tree tree = loaded.layout->Build();

        container = &root->AddComponent<ManagerContainer>();
        // Out of play until it is wired: the meter takes the rage button's event when it goes live.
        Node& meter = root->AddChild("Rage");
        meter.SetActive(false);
        rage = &meter.AddComponent<Rage>();
        rage->_managerContainer = container;
        ui = &root->AddChild("UI").AddComponent<UIManager>();
        for (UIScreen* s : tree.screens) {
            ui->_screens.push_back(s);
        }
        container->_rage = rage;
        container->_uiManager = ui;
        screen = ui->GetScreen<MoveScreen>();
        ASSERT_NE(screen, nullptr);
        rageBar = screen->RageUIManager();
        slaves = screen->SlavesUIManager();
        progress = screen->TowerProgressBarUIManager();
        ASSERT_NE(rageBar, nullptr);
        ASSERT_NE(slaves, nullptr);
        ASSERT_NE(progress, nullptr);
        rageBar->_managerContainer = container;
        progress->_managerContainer = container;
        scene->AddRoot(std::move(tree.canvas));
        meter.SetActive(true);
        GameManagerStatics::State = GameState::Move;
        ui->LightUpScreen<MoveScreen>();
        Frames(1);
    }

    ManagerContainer* container = nullptr;
    Rage* rage = nullptr;
    UIManager* ui = nullptr;
    MoveScreen* screen = nullptr;
    RageUIManager* rageBar = nullptr;
    SlavesUIManager* slaves = nullptr;
    TowerProgressBarUIManager* progress = nullptr;
};

} // namespace Fenwold::Testing
