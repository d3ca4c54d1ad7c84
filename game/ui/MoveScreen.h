#pragma once

#include "game/ui/UIScreen.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class ManagerContainer;
class PowerUManager;
class RageUIManager;
class SlavesUIManager;
class TowerProgressBarUIManager;

// The arena screen, lit while the cortege drives and during fights. Its four parts: the
// power labels over squads and the cortege, the rage meter with its button, the captive
// counter and the road progress bar. Other managers reach the parts only through it.
class MoveScreen : public ComponentOf<MoveScreen, UIScreen> {
public:
    /// @name Authored
    /// @{
    // Set by the scene builder (the layout holds no managers).
    Ref<ManagerContainer> _managerContainer;
    Ref<class PowerUManager> _powerUIManager;
    Ref<class RageUIManager> _rageUIManager;
    Ref<class SlavesUIManager> _slavesUIManager;
    Ref<class TowerProgressBarUIManager> _towerProgressBarUIManager;
    // Optional: the companion's time left, shown while it is with the army.
    Ref<class Node> _companionTime;
    Ref<class Text> _companionTimeText;
    /// @}

    class PowerUManager* PowerUIManager() const {
        return _powerUIManager.Get();
    }
    class RageUIManager* RageUIManager() const {
        return _rageUIManager.Get();
    }
    class SlavesUIManager* SlavesUIManager() const {
        return _slavesUIManager.Get();
    }
    class TowerProgressBarUIManager* TowerProgressBarUIManager() const {
        return _towerProgressBarUIManager.Get();
    }

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
