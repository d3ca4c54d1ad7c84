#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

class TutorialHelper;

// What the arena tells the tutorial (TutorialManager, above it, implements it): the level
// of the first arena hands over its helper, whose markers point at the stage's towers.
class ArenaTutorial : public Component {
public:
    virtual void SetHelper(TutorialHelper* helper) = 0;
};

} // namespace Fenwold
