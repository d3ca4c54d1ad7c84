/*
 * Tests the lobby as a player meets it, from the boot through taps on its buttons, and the text
 * paths that name interface elements. Boot builds the scene from the saved record, TapOn sends a
 * press and release through the interface service, and the helpers read back the lit screen, open
 * windows and shown labels. The path tests look up fields by name and compare the exact error when
 * a path leads to no button.
 */
#include "game/army/CreatureManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Vibrator.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/UIPaths.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

class LobbyInterfaceTest : public InterfaceSceneFixture {
protected:
    std::map<std::string, std::string> Labels() const {
        std::map<std::string, std::string> labels;
        for (const auto& [path, text] : UIPaths::ShownLabels(*ui)) {
            labels[path] = text;
        }
        return labels;
    }
    std::vector<std::string> Windows() const {
        std::vector<std::string> kinds;
        for (const UIWindow* window : ui->OpenWindows()) {
            kinds.emplace_back(UIKinds::NameOf(*window));
        }
        return kinds;
    }
    // The path must name a button: the cast relies on ResolveButton having turned down other kinds
    // of element.
    Button& ButtonAt(const char* path) {
        UIPaths::Found found = UIPaths::ResolveButton(*ui, path);
        EXPECT_TRUE(found) << found.error;
        return *static_cast<Button*>(found.object);
    }
};

TEST_F(LobbyInterfaceTest, TheBootLightsTheLobbyWithTheRecordsCoinsAndLevel) {
    PlayerData earlier(3, 12500);
    // The label follows this number and not the 3 given to the constructor. The coins read 12K
    // because 12.5 thousand is rounded to 12.
    earlier.fakeLevelNumber = 4;
    WriteSave(earlier);
    Boot();
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    EXPECT_TRUE(Windows().empty());
    const auto labels = Labels();
    EXPECT_EQ(labels.at("ReadyToPlayScreen.levelNumber"), "LEVEL 4");
    EXPECT_EQ(labels.at("ReadyToPlayScreen.coinsText"), "12K");
    EXPECT_EQ(labels.at("ReadyToPlayScreen/Play/Caption"), "PLAY");
    // Nothing of the hidden windows is listed.
    for (const auto& [path, text] : labels) {
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the path begins with the screen's name.
        EXPECT_EQ(path.rfind("ReadyToPlayScreen", 0), 0u) << path;
    }
}

TEST_F(LobbyInterfaceTest, TheSettingsButtonOpensTheWindowOverTheLobbyAndItsExitClosesIt) {
    Boot();
    auto* lobby = ui->GetScreen<ReadyToPlayScreen>();
    TapOn(*lobby->settings);
    EXPECT_EQ(Windows(), std::vector<std::string>{"SettingsWindow"});
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    EXPECT_EQ(Labels().at("SettingsWindow/Panel/Title"), "SETTINGS");

    // The window covers the lobby: the play button under it does not start the arena.
    TapOn(*lobby->tapToPlay);
    EXPECT_EQ(GameManager::State, GameState::READY_TO_PLAY);
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");

    TapOn(*ui->GetWindow<SettingsWindow>()->exitBtn);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    // The same tap now starts the arena, which shows that the window had blocked the earlier one
    // and the button itself was working.
    TapOn(*lobby->tapToPlay);
    EXPECT_EQ(Screen(), "");
    EXPECT_TRUE(container->Creatures()->preparedForArena());
}

TEST_F(LobbyInterfaceTest, TheVibrationButtonFlipsTheSwitchAndItsPicture) {
    Boot();
    // The settings window has to be open first, or the tap on its button would not reach it.
    TapOn(ButtonAt("ReadyToPlayScreen.settings"));
    Button& vibration = ButtonAt("SettingsWindow.vibroBtn");
    Node* on = vibration.node().Find("On");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(Vibrator::instance(), nullptr);
    TapOn(vibration);
    EXPECT_FALSE(Vibrator::instance()->muted());
    EXPECT_FALSE(on->activeSelf());
    TapOn(vibration);
    EXPECT_TRUE(Vibrator::instance()->muted());
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(LobbyInterfaceTest, TheLobbyAndTheStageIndicatorStartOncePerSceneLoad) {
    Boot();
    Button& rotate = ButtonAt("ReadyToPlayScreen.rotatePlaceBtn");
    TapOn(rotate);
    EXPECT_FALSE(rotate.enabled());
    // The first marker is the current level of a fresh record.
    Node* marker = ui->GetScreen<ReadyToPlayScreen>()->node().Find("Staging/Markers/Level1");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->localScale(), glm::vec3(1.5f));
    // After a reload the lobby is new: the button answers again.
    scene->RequestReload();
    Frames(2);
    // The reload replaces the objects of the scene, so the container and the interface manager
    // must be fetched again before ButtonAt uses them. The rotate and marker pointers taken above,
    // and the fixture's game pointer, belong to the old scene and must not be used from here on.
    container = scene->FindObjectOfType<ManagerContainer>();
    ui = container->UI();
    EXPECT_EQ(Screen(), "ReadyToPlayScreen");
    EXPECT_TRUE(ButtonAt("ReadyToPlayScreen.rotatePlaceBtn").enabled());
}

struct PathCase {
    const char* path;
    const char* error; // "" when the path names a button
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.path;
}

class UIPathsTest : public LobbyInterfaceTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(UIPathsTest, FindsButtonsByTheFieldsThatHoldThem) {
    Boot();
    UIPaths::Found found = UIPaths::ResolveButton(*ui, GetParam().path);
    if (GetParam().error[0] == '\0') {
        EXPECT_TRUE(found) << found.error;
        EXPECT_NE(UIPaths::AsButton(found.object), nullptr);
    } else {
        EXPECT_FALSE(found);
        EXPECT_EQ(found.error, GetParam().error);
    }
}

// Names after a dot are fields of the object, not nodes: the lobby has a node called Play, yet its
// button is only found as tapToPlay. A path may go through a nested group, as with statsRealGroup,
// and a field that holds nothing is reported as empty instead of being followed.
INSTANTIATE_TEST_SUITE_P(
    Table, UIPathsTest,
    ::testing::Values(
        PathCase{"ReadyToPlayScreen.tapToPlay", ""}, PathCase{"SettingsWindow.exitBtn", ""},
        PathCase{"ReadyToPlayScreen.Play", "ReadyToPlayScreen has no field 'Play'"},
        PathCase{"ReadyToPlaySceen.tapToPlay", "no screen or window 'ReadyToPlaySceen'"},
        PathCase{"ReadyToPlayScreen.levelNumber", "ReadyToPlayScreen.levelNumber is not a button"},
        PathCase{"ReadyToPlayScreen.armyPlace",
                 "ReadyToPlayScreen.armyPlace is a setting, not an interface element"},
        PathCase{"ReadyToPlayScreen.statsRealGroup._hpCountTxt",
                 "ReadyToPlayScreen.statsRealGroup._hpCountTxt is not a button"},
        PathCase{"ReadyToPlayScreen._startFollowCameraAnimation",
                 "ReadyToPlayScreen._startFollowCameraAnimation is empty"},
        PathCase{"ReadyToPlayScreen.tapToPlay.x", "ReadyToPlayScreen.tapToPlay has no fields"},
        PathCase{"ReadyToPlayScreen.tapToPlay[0]", "ReadyToPlayScreen.tapToPlay is not a list"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a case name, so tapToPlay[0]
        // becomes tapToPlay_0_. Two paths that differ only in punctuation would clash.
        std::string name;
        for (const char c : std::string(info.param.path)) {
            // The cast is needed because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
