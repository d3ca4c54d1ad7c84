#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The registry of screens and windows. One screen is lit at a time; windows open over
// it. This first form knows screens and windows by their kind's name; the interface
// layer gives them their widgets.
class UIManager : public ComponentOf<UIManager> {
public:
    // Lights up the screen of this kind and hides the others.
    void LightUpScreen(std::string_view kind) { _litScreen = std::string(kind); }
    void LightUpWindow(std::string_view kind);
    void HideAllScreens() { _litScreen.clear(); }
    void HideAllWindows() { _openWindows.clear(); }

    // The lit screen's kind; empty when none is lit.
    const std::string& litScreen() const { return _litScreen; }
    const std::vector<std::string>& openWindows() const { return _openWindows; }

private:
    std::string _litScreen;
    std::vector<std::string> _openWindows;
};

} // namespace Fenwold
