/*
 * Shows the level and arena names while the arena's intro runs, and lets a tap skip it. Start
 * finds the arena and hides the panel; Update then polls the arena each frame, writes the labels
 * on the first running frame and makes the panel's visibility follow the intro.
 */
#include "game/ui/IntroBanner.h"

#include "game/arena/Arena.h"
#include "game/core/ManagerContainer.h"
#include "game/data/ArenaData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/StageData.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

Arena* IntroBanner::FindArena() const {
    const Scene* world = scene();
    const ManagerContainer* container = world ? world->FindObjectOfType<ManagerContainer>() : nullptr;
    return container ? container->Arena() : nullptr;
}

void IntroBanner::Start() {
    // Looked up only once: with no arena here, the panel stays hidden and taps do nothing.
    _arena = FindArena();
    if (Button* skip = _skipButton.Get()) {
        skip->onClick.Add(this, [this] {
            // Read at tap time, so an arena that has gone by then is skipped.
            if (Arena* arena = _arena.Get()) {
                arena->SkipIntro();
            }
        });
    }
    if (Node* shown = _shown.Get()) {
        shown->SetActive(false);
    }
}

void IntroBanner::Update() {
    const Arena* arena = _arena.Get();
    const bool running = arena && arena->IntroRunning();
    Node* shown = _shown.Get();
    if (!shown) {
        return;
    }
    if (running && !_written) {
        // Written once, when the intro starts: the save and the stage do not change in it.
        _written = true;
        if (Text* level = _levelText.Get()) {
            level->text = "LEVEL " + std::to_string(PlayerDataManager::SaveFile().fakeLevelNumber);
        }
        if (Text* names = _arenaText.Get()) {
            const ArenaData* data = arena->CurrentLevel();
            const StageData* stage = arena->StageCurrentData();
            // The line break belongs to the stage part, so an arena without a stage gives a single
            // line.
            names->text = (data ? data->name : std::string()) + (stage ? "\n" + stage->name : std::string());
        }
    }
    // Switches the node only when its state differs, not every frame.
    if (shown->activeSelf() != running) {
        shown->SetActive(running);
    }
}

void IntroBanner::DescribeFields(UIFields& fields) {
    fields.Reference("_shown", _shown)
        .Reference("_levelText", _levelText)
        .Reference("_arenaText", _arenaText)
        .Reference("_skipButton", _skipButton);
}

} // namespace Fenwold
