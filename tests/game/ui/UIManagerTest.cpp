/*
 * Checks how the UI manager picks screens and windows by type and switches their nodes on and off.
 * The fixture's helpers create hidden nodes and append their components straight to the manager's
 * two lists, so the order of the helper calls is the lookup order. Lighting a screen hides the
 * screens that don't match and closes the windows, while lighting a window leaves the screens
 * alone. A match accepts derived types, and destroyed entries are passed over.
 */
#include "game/ui/UIManager.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/UiSceneFixture.h"
#include "game/ui/WinScreen.h"

#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

// It adds nothing to MoveScreen; it exists so that a derived type can be told apart from its base
// in the lists.
class BossMoveScreen : public MoveScreen {};

class UIManagerTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        manager = &root->AddChild("UI").AddComponent<UIManager>();
    }
    // The node is hidden before the screen is registered, so a later Shown can only come from the
    // manager. The returned reference belongs to the scene; the manager's list just points at it.
    template <class T> T& Screen(const char* name) {
        Node& node = root->AddChild(name);
        node.SetActive(false);
        T& screen = node.AddComponent<T>();
        manager->_screens.push_back(&screen);
        return screen;
    }
    // Same as Screen, but registered in the separate window list, which screen lookups don't
    // search.
    template <class T> T& Window(const char* name) {
        Node& node = root->AddChild(name);
        node.SetActive(false);
        T& window = node.AddComponent<T>();
        manager->_windows.push_back(&window);
        return window;
    }
    // Reads the node's own flag, whatever the state of its parents.
    static bool Shown(const Component& c) { return c.node().activeSelf(); }

    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, LightingAScreenHidesTheOthersAndClosesEveryWindow) {
    auto& lobby = Screen<ReadyToPlayScreen>("Lobby");
    auto& move = Screen<MoveScreen>("Move");
    auto& settings = Window<SettingsWindow>("Settings");
    // The screen has to be lit first: lighting it second would close the window again.
    manager->LightUpScreen<ReadyToPlayScreen>();
    manager->LightUpWindow<SettingsWindow>();
    EXPECT_TRUE(Shown(lobby));
    EXPECT_TRUE(Shown(settings));
    manager->LightUpScreen<MoveScreen>();
    EXPECT_FALSE(Shown(lobby));
    EXPECT_TRUE(Shown(move));
    EXPECT_FALSE(Shown(settings));
    EXPECT_EQ(manager->LitScreens(), std::vector<UIScreen*>{&move});
    EXPECT_TRUE(manager->OpenWindows().empty());
}

TEST_F(UIManagerTest, LightingAWindowClosesTheOtherWindowsAndKeepsTheScreen) {
    auto& lobby = Screen<ReadyToPlayScreen>("Lobby");
    auto& settings = Window<SettingsWindow>("Settings");
    auto& creatures = Window<ShowCreaturesWindow>("Creatures");
    manager->LightUpScreen<ReadyToPlayScreen>();
    manager->LightUpWindow<ShowCreaturesWindow>();
    // The second window replaces the first without a hide in between, so at most one of the two is
    // open.
    manager->LightUpWindow<SettingsWindow>();
    EXPECT_TRUE(Shown(lobby));
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(Shown(creatures));
    manager->HideAllWindows();
    EXPECT_TRUE(Shown(lobby));
    EXPECT_FALSE(Shown(settings));
    manager->HideAllScreens();
    EXPECT_FALSE(Shown(lobby));
}

TEST_F(UIManagerTest, EveryEntryOfAKindLightsUpAndTheFirstListedIsTheOneFound) {
    auto& first = Screen<WinScreen>("WinA");
    auto& second = Screen<WinScreen>("WinB");
    auto& other = Screen<MoveScreen>("Move");
    manager->LightUpScreen<WinScreen>();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(second));
    EXPECT_FALSE(Shown(other));
    // Both win screens are lit, but a lookup returns one entry, the one registered first.
    EXPECT_EQ(manager->GetScreen<WinScreen>(), &first);
}

TEST_F(UIManagerTest, AnEntryOfADerivedKindMatchesItsBaseButNotTheOtherWayRound) {
    auto& plain = Screen<MoveScreen>("Move");
    auto& boss = Screen<BossMoveScreen>("BossMove");
    EXPECT_EQ(manager->GetScreen<MoveScreen>(), &plain);
    EXPECT_EQ(manager->GetScreen<BossMoveScreen>(), &boss);
    // UIScreen is the base of both entries, so both match and the earlier one, plain, is returned.
    EXPECT_EQ(manager->GetScreen<UIScreen>(), &plain);
    manager->LightUpScreen<MoveScreen>();
    EXPECT_TRUE(Shown(plain));
    EXPECT_TRUE(Shown(boss));
    // The plain screen is not a BossMoveScreen, so it now counts as one of the others and is
    // hidden.
    manager->LightUpScreen<BossMoveScreen>();
    EXPECT_FALSE(Shown(plain));
    EXPECT_TRUE(Shown(boss));
}

TEST_F(UIManagerTest, EmptyListsAnswerNoneAndDoNothing) {
    // With nothing registered these calls have no entry to switch and must simply return.
    manager->LightUpScreen<ReadyToPlayScreen>();
    manager->LightUpWindow<SettingsWindow>();
    manager->HideAllScreens();
    manager->HideAllWindows();
    EXPECT_EQ(manager->GetScreen<ReadyToPlayScreen>(), nullptr);
    EXPECT_EQ(manager->GetWindow<SettingsWindow>(), nullptr);
    // A kind that is only in the other list is not found either.
    Window<SettingsWindow>("Settings");
    // Asking for the base type would accept any screen, so null here shows that the window was not
    // searched.
    EXPECT_EQ(manager->GetScreen<UIScreen>(), nullptr);
}

TEST_F(UIManagerTest, DestroyedEntriesAreSkipped) {
    auto& gone = Screen<MoveScreen>("Gone");
    auto& kept = Screen<MoveScreen>("Kept");
    // The destroyed screen is the first in the list and is not removed from it, so a lookup that
    // failed to skip it would return it before the kept one.
    scene->Destroy(&gone.node());
    EXPECT_EQ(manager->GetScreen<MoveScreen>(), &kept);
    manager->LightUpScreen<MoveScreen>();
    manager->HideAllWindows();
    EXPECT_EQ(manager->LitScreens(), std::vector<UIScreen*>{&kept});
}

} // namespace
