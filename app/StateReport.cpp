#include "app/StateReport.h"

#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagerContainer.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

nlohmann::ordered_json StateReport::Build(const Scene& scene) {
    nlohmann::ordered_json report;
    report["state"] = ToString(GameManager::State);
    const ManagerContainer* container = scene.FindObjectOfType<ManagerContainer>();
    const UIManager* ui = container ? container->UI() : nullptr;
    report["screen"] = nullptr;
    report["windows"] = nlohmann::ordered_json::array();
    report["labels"] = nlohmann::ordered_json::object();
    if (ui) {
        // The first lit screen (the game lights one at a time).
        if (const std::vector<UIScreen*> lit = ui->LitScreens(); !lit.empty()) {
            report["screen"] = std::string(UIKinds::NameOf(*lit.front()));
        }
        for (const UIWindow* window : ui->OpenWindows()) {
            report["windows"].push_back(std::string(UIKinds::NameOf(*window)));
        }
        for (const auto& [path, text] : UIPaths::ShownLabels(*ui)) {
            report["labels"][path] = text;
        }
    }
    const PlayerData data = PlayerDataManager::SaveFile();
    report["coins"] = data.coinsCount;
    report["levelNumber"] = data.levelNumber;
    report["fakeLevelNumber"] = data.fakeLevelNumber;
    report["arena"] = data.arenaCurrent;
    report["stage"] = data.stageCurrent;
    return report;
}

} // namespace Fenwold
