#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// A pointer in the 3D scene meant for first-time players only: when it starts, its node is
// shown exactly while the save record's tutorialPassed is false.
class ArrowWorld : public ComponentOf<ArrowWorld> {
public:
    void Start() override;
};

} // namespace Fenwold
