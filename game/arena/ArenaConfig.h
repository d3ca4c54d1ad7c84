#pragma once

#include "game/arena/StageConfig.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Fenwold {

class ClipPlayer;
class Node;
class VirtualCamera;

// The authored make-up of an arena level: its surroundings, its stages in stage-index
// order, and the intro camera ride. StageCurrent is chosen at start-up (Arena).
struct ArenaConfig {
    Node* Environment() const { return _environment.Get(); }
    const std::vector<StageConfig>& StageConfigs() const { return _stageConfigs; }
    std::vector<StageConfig>& StageConfigs() { return _stageConfigs; }
    bool HasCutscene() const { return _hasCutscene; }
    // The dolly camera of the intro (a VirtualCamera with a CameraDolly on its node).
    VirtualCamera* CameraCutscene() const { return _cameraCutscene.Get(); }

    // The stage chosen at start-up, or nullptr before that (or for a bad index).
    StageConfig* StageCurrent() {
        return _stageCurrent >= 0 && _stageCurrent < static_cast<int>(_stageConfigs.size())
                   ? &_stageConfigs[static_cast<std::size_t>(_stageCurrent)]
                   : nullptr;
    }
    const StageConfig* StageCurrent() const { return const_cast<ArenaConfig*>(this)->StageCurrent(); }
    void SetStageCurrent(int index) { _stageCurrent = index; }
    int StageCurrentIndex() const { return _stageCurrent; }

    // Authored.
    Ref<Node> _environment;
    std::vector<StageConfig> _stageConfigs;
    bool _hasCutscene = false;
    Ref<VirtualCamera> _cameraCutscene;
    // Moves the object the intro camera looks at.
    Ref<ClipPlayer> animationCameraLookObject;

private:
    int _stageCurrent = -1;
};

} // namespace Fenwold
