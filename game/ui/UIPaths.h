#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenwold {

class Button;
class InterfaceService;
class Object;
class UIManager;

// Interface elements by path, as a player names them and as `fenwold sim` uses them:
// "<Kind>.<field>", "<Kind>.<part>.<field>", with "<field>[i]" for an entry of a list
// ("ReadyToPlayScreen.settings", "ReadyToPlayScreen.statsRealGroup._hpCountTxt",
// "SettingsWindow.exitBtn"). <Kind> is a screen or window kind of the UIManager (the first
// entry of that exact kind); each further step follows an authored field (UIFields).
class UIPaths {
public:
    UIPaths() = delete;

    // The node or component a path names, or why there is none.
    struct Found {
        Object* object = nullptr;
        std::string error;
        explicit operator bool() const { return object != nullptr; }
    };
    static Found Resolve(const UIManager& ui, std::string_view path);
    // The button a path names: the Button itself, or the button on the node of the node or
    // component it names. An error when there is none.
    static Found ResolveButton(const UIManager& ui, std::string_view path);
    static Button* AsButton(Object* object);

    // Every text label shown (live and enabled) on the lit screens and the open windows, in
    // list order, each once, with its text. Labels reached through authored fields carry
    // their field path; the others "<Kind>/<node path below the screen's node>".
    static std::vector<std::pair<std::string, std::string>> ShownLabels(const UIManager& ui);
    // The path of every button a tap by path would reach now, on the lit screens and open
    // windows in list order, each button once by the first path that names it: shown,
    // taking taps (interactable, no group turning it off) and not covered at its centre by
    // anything that catches taps.
    static std::vector<std::string> ReachableButtons(const UIManager& ui, const InterfaceService& interface);
};

} // namespace Fenwold
