/*
 * Hands each frame's end to the save writer; with no scene watched, no reload is reported.
 */
#include "game/data/PlayerDataFlush.h"

#include "game/data/PlayerDataManager.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

void PlayerDataFlush::EndFrame() {
    PlayerDataManager::FlushAtEndOfFrame(_scene && _scene->reloadRequested());
}

} // namespace Fenwold
