#include "app/StateReport.h"

#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagerContainer.h"
#include "game/ui/UIManager.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

nlohmann::ordered_json StateReport::Build(const Scene& scene) {
    nlohmann::ordered_json report;
    report["state"] = ToString(GameManager::State);
    const ManagerContainer* container = scene.FindObjectOfType<ManagerContainer>();
    const UIManager* ui = container ? container->UI() : nullptr;
    report["screen"] = ui && !ui->litScreen().empty() ? nlohmann::ordered_json(ui->litScreen()) : nullptr;
    report["windows"] = ui ? nlohmann::ordered_json(ui->openWindows()) : nlohmann::ordered_json::array();
    report["labels"] = nlohmann::ordered_json::object();
    const PlayerData data = PlayerDataManager::SaveFile();
    report["coins"] = data.coinsCount;
    report["levelNumber"] = data.levelNumber;
    report["fakeLevelNumber"] = data.fakeLevelNumber;
    report["arena"] = data.arenaCurrent;
    report["stage"] = data.stageCurrent;
    return report;
}

} // namespace Fenwold
