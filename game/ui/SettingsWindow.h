#pragma once

#include "game/ui/UIWindow.h"
#include "platform/core/Ref.h"

namespace Fenwold {

class Button;

// The settings window over the lobby: the vibration switch, the sounds button (no effect
// in this game) and the exit button, which the controller binds to hide every window.
class SettingsWindow : public ComponentOf<SettingsWindow, UIWindow> {
public:
    // Authored.
    Ref<Button> vibroBtn;
    Ref<Button> soundsBtn;
    Ref<Button> exitBtn;

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
