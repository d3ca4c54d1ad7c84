#pragma once

#include "game/ui/UIScreen.h"
#include "game/ui/UIWindow.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <vector>

namespace Fenwold {

// The registry of every screen and window of the scene. Other components reach a screen
// or window only through it. An entry matches a kind T when it is a T or derives from T.
//
//   ui.LightUpScreen<ReadyToPlayScreen>();      // hides every screen and window first
//   ui.LightUpWindow<SettingsWindow>();         // over the current screen
//   if (auto* lobby = ui.GetScreen<ReadyToPlayScreen>()) lobby->UpdateCoinsCount();
//
// Entries whose object was destroyed are skipped by every operation.
class UIManager : public ComponentOf<UIManager> {
public:
    // Authored, in the designers' order; nothing changes them at run time.
    std::vector<Ref<UIScreen>> _screens;
    std::vector<Ref<UIWindow>> _windows;

    // Deactivates the node of every screen (window), in list order.
    void HideAllScreens() { SetAll(_screens, false); }
    void HideAllWindows() { SetAll(_windows, false); }

    // The first entry, in list order, that matches T; nullptr when none does.
    template <class T> T* GetScreen() const { return First<T>(_screens); }
    template <class T> T* GetWindow() const { return First<T>(_windows); }

    // HideAllScreens, HideAllWindows, then activates every screen that matches T.
    template <class T> void LightUpScreen() {
        HideAllScreens();
        HideAllWindows();
        ShowMatching<T>(_screens);
    }
    // HideAllWindows, then activates every window that matches T; screens stay as they are.
    template <class T> void LightUpWindow() {
        HideAllWindows();
        ShowMatching<T>(_windows);
    }

    // The entries whose node is active, in list order (what is lit and open).
    std::vector<UIScreen*> LitScreens() const { return Active(_screens); }
    std::vector<UIWindow*> OpenWindows() const { return Active(_windows); }

private:
    template <class T, class Base> static T* First(const std::vector<Ref<Base>>& list) {
        for (const Ref<Base>& entry : list) {
            if (T* match = dynamic_cast<T*>(entry.Get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T, class Base> static void ShowMatching(const std::vector<Ref<Base>>& list) {
        // Copy: showing runs on-show behaviour, which must not see the list change under it.
        const std::vector<Ref<Base>> entries = list;
        for (const Ref<Base>& entry : entries) {
            if (dynamic_cast<T*>(entry.Get())) {
                entry->node().SetActive(true);
            }
        }
    }
    template <class Base> static void SetAll(const std::vector<Ref<Base>>& list, bool active) {
        const std::vector<Ref<Base>> entries = list;
        for (const Ref<Base>& entry : entries) {
            if (entry) {
                entry->node().SetActive(active);
            }
        }
    }
    template <class Base> static std::vector<Base*> Active(const std::vector<Ref<Base>>& list) {
        std::vector<Base*> active;
        for (const Ref<Base>& entry : list) {
            if (entry && entry->node().activeSelf()) {
                active.push_back(entry.Get());
            }
        }
        return active;
    }
};

} // namespace Fenwold
