#pragma once

#include "platform/loop/LoopService.h"

namespace Fenwold {

class Scene;

// Writes the save record at the end of the frames that changed it, before a requested
// scene reload of the watched scene (PlayerDataManager::FlushAtEndOfFrame).
class PlayerDataFlush : public LoopService {
public:
    // The scene whose reload requests make the write go at once (nullptr: none).
    void Watch(const Scene* scene) { _scene = scene; }
    void EndFrame() override;

private:
    const Scene* _scene = nullptr;
};

} // namespace Fenwold
