#pragma once

#include "game/ui/UIWindow.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Button;
class Text;

// Offers the coins earned while the game was closed: the amount, a normal and a doubled
// collect button, and an exit. The controller fills the amount and binds the buttons.
class OfflineIncomeWindow : public ComponentOf<OfflineIncomeWindow, UIWindow> {
public:
    // Authored.
    Ref<Text> income;
    Ref<Button> collectNormal;
    Ref<Button> collectAd;
    Ref<Button> exit;

    // Each time it is shown, both collect buttons are shown.
    void OnEnable() override;
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
