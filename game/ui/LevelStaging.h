#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Fenwold {

class Image;
class Node;

// The lobby's stage-progress indicator: the current and the next stage's pictures, one
// marker per level of the stage (played ones in `_winColor`, the current one in
// `_currentColor` and enlarged) and the lobby decoration of the current stage. It acts
// once, when it starts, from the saved displayed level number L (counted from 1):
//
//   stage S = integer part of (L − 1) / 7,  marker M = (L − 1) − 7 S
//
// so levels 1-7 are stage 0, 8-14 stage 1. Past 7 × (number of stage pictures) stages it
// shows the last decoration with the last decoration's picture on both sides. A stage past
// the authored lists below that shows no decoration and leaves both pictures as they are.
// No index ever reads past a list: a missing picture or marker is skipped.
class LevelStaging : public ComponentOf<LevelStaging>, public UIBindable {
public:
    static constexpr double _levelsOnStage = 7;

    // Authored.
    Ref<Image> _previousStageImg;
    Ref<Image> _nextStageImg;
    // Each node carries an Image.
    std::vector<Ref<Node>> _levelsImages;
    std::vector<std::string> _stageImages;
    std::vector<Ref<Node>> _stageEnvironments;
    glm::vec4 _winColor{1.0f};
    glm::vec4 _currentColor{1.0f};

    void Start() override;
    void DescribeFields(UIFields& fields) override;

    // The stage index and the marker index of a displayed level number.
    static int StageOf(int level);
    static int MarkerOf(int level);
};

} // namespace Fenwold
