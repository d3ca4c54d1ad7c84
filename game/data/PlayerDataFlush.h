#pragma once

#include "platform/loop/LoopService.h"

namespace Fenwold {

// Writes the save record once at the end of every frame that changed it, before a
// requested scene reload (PlayerDataManager::FlushAtEndOfFrame).
class PlayerDataFlush : public LoopService {
public:
    void EndFrame() override;
};

} // namespace Fenwold
