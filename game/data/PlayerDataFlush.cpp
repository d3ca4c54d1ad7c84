/*
 * Hooks deferred saving into the frame loop.
 */
#include "game/data/PlayerDataFlush.h"

#include "game/data/PlayerDataManager.h"

namespace Fenwold {

void PlayerDataFlush::EndFrame() {
    // A failed write stays pending for later frames.
    PlayerDataManager::FlushAtEndOfFrame();
}

} // namespace Fenwold
