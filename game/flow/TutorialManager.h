#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class CreatureManager;
class UIManager;

// The first-time flow. Its steps come with the tutorial; until then it keeps the copies
// the controller hands it and notes that it was started.
class TutorialManager : public ComponentOf<TutorialManager> {
public:
    Ref<CreatureManager> localCopyCreatures;
    Ref<UIManager> localCopyUI;

    void StartBeginTutorial() { _started = true; }
    bool started() const { return _started; }

private:
    bool _started = false;
};

} // namespace Fenwold
