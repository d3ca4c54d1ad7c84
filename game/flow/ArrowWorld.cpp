/*
 * Reads the save once at start to show or hide its node.
 */
#include "game/flow/ArrowWorld.h"

#include "game/data/PlayerDataManager.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void ArrowWorld::Start() {
    node().SetActive(!PlayerDataManager::SaveFile().tutorialPassed);
}

} // namespace Fenwold
