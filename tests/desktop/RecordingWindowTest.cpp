// Recording a game in the real front end (SDL's offscreen driver) as a person plays it, with
// the mouse and keys pushed into SDL's event queue, and replaying the recording headless and
// in the window to the same game.

#include "app/RecordingStart.h"
#include "app/play/PlayRestart.h"
#include "app/play/Recorder.h"
#include "app/play/Replayer.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "platform/camera/Camera.h"
#include "tests/desktop/WindowGame.h"

#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Fenwold {
namespace {

using Testing::Json;
namespace fs = std::filesystem;

// A player past the tutorial with coins to spend and five equal creatures on the board.
constexpr const char* PlayerSave =
    R"({"levelNumber":0,"fakeLevelNumber":1,"arenaCurrent":0,"stageCurrent":0,"coinsCount":5000,)"
    R"("meleeBought":5,"rangedBought":0,"cortegeHealth":0,"cortegeLevel":0,"cortegePower":0,"armyLevel":0,)"
    R"("armyCount":5,"loseCount":0,"winCount":0,"meleePerRound":0,"rangedPerRound":0,"tutorialStarted":true,)"
    R"("tutorialMerged":true,"tutorialPurchased":true,"tutorialPassed":true,"legitReload":false,)"
    R"("lastLoginTime":29935320,"playerArmy":["Militia","Militia","Militia","Militia","Militia",null,null,)"
    R"(null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
    R"(null,null,null,null,null,null,null,null],"companionTime":0,"lastUpgradeMelee":0,"lastUpgradeShooter":0})";

class Recording : public Testing::WindowGame {
protected:
    // Boots on the player's save with a recording into `file`, in a window of this size.
    void OpenRecording(const fs::path& file, int width, int height) {
        WriteAll(root / "window" / "save.json", PlayerSave);
        SimOptions options = Options("window");
        std::string error;
        const std::optional<RecordingHeader> header = RecordingStart::Prepare(options, error);
        ASSERT_TRUE(header) << error;
        Open(options, width, height);
        ASSERT_TRUE(game->StartRecording(file, *header, error)) << error;
    }
    // Presses on board cell `from`, drags over a few frames and lets go on cell `to`.
    void DragCell(int from, int to) {
        const auto& cells = Host().container()->Creatures()->GetPlayerCells();
        const Camera* camera = Camera::Main(&Host().scene());
        const auto window = [&](int cell) {
            return glm::round(front->PixelToWindow(
                glm::vec2(camera->WorldToScreenPoint(cells[std::size_t(cell)]->node().position()))));
        };
        const glm::vec2 a = window(from);
        const glm::vec2 b = window(to);
        front->PushMouseButton(a, true);
        ASSERT_TRUE(front->Frame(*game, FrameDt));
        for (int step = 1; step <= 6; ++step) {
            front->PushMouseMotion(glm::round(a + (b - a) * (float(step) / 6.0f)));
            ASSERT_TRUE(front->Frame(*game, FrameDt));
        }
        front->PushMouseButton(b, false);
        ASSERT_TRUE(front->Frame(*game, FrameDt));
    }
    bool Reachable(const std::string& path) const {
        const Json state = State();
        for (const Json& button : state["buttons"]) {
            if (button == path) {
                return true;
            }
        }
        return false;
    }
    // `fenwold sim` on the recording with a `state` line added: its last line.
    Run Replay(const fs::path& recording, const std::string& extra = "") const {
        const fs::path copy = root / "replay.sim";
        WriteAll(copy, ReadAll(recording) + "state\n");
        return Fenwold("sim --content " + std::string(FENWOLD_CONTENT_DIR) + " --script " + copy.string() +
                       " " + extra);
    }
};

// A lobby's merge and purchase, a pause, a level lost to its end screen and the reload into
// the next lobby, played with the mouse and Escape: the recording replays headless, and in
// the window, to the game the window had.
TEST_F(Recording, AGameAcrossALevelEndAndAReloadReplaysToTheSameState) {
    const fs::path file = root / "game.sim";
    OpenRecording(file, 270, 480);
    Frames(30);
    const Json before = State();
    DragCell(0, 1);
    Frames(10);
    // The gun, not the armour: the untouched level is still lost.
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.cortageDamageBtn"]);
    Frames(10);
    front->PushKey(FrontEnd::Key::Escape);
    Frames(5);
    front->PushKey(FrontEnd::Key::Escape);
    Frames(5);
    const Json lobby = State();
    EXPECT_NE(lobby["board"], before["board"]) << "the merge took";
    EXPECT_LT(lobby["coins"], before["coins"]) << "the purchase took";
    ClickAt(lobby["buttonRects"]["ReadyToPlayScreen.tapToPlay"]);
    ASSERT_TRUE(FramesUntil([] { return GameManager::State == GameState::LOSE; }, 120 * 60));
    ASSERT_TRUE(FramesUntil([&] { return Reachable("LoseScreen.nextBtn"); }, 20 * 60)) << State().dump();
    ClickAt(State()["buttonRects"]["LoseScreen.nextBtn"]);
    Frames(30);
    const Json end = State();
    EXPECT_EQ(end["screen"], "ReadyToPlayScreen") << "the reload led back to the lobby";
    const std::string window = end.dump();
    const long frames = game->recorder()->frames();
    game->StopRecording();
    Close();

    const std::string text = ReadAll(file);
    for (const char* line : {"\nview 270 480\n", "\nclick ", "\npress ", "\nmove ", "\nrelease ", "\npause\n",
                             "\nresume\n", "\n# save: {\"levelNumber\":0,"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    const Run headless = Replay(file);
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.LastLine(), window);

    const Run shown = Fenwold("play --content " + std::string(FENWOLD_CONTENT_DIR) + " --replay " +
                              (root / "replay.sim").string() + " --screenshot " +
                              (root / "end.png").string() + " --frames " + std::to_string(frames));
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.LastLine(), window);
    EXPECT_TRUE(fs::exists(root / "end.png"));
}

// The catalogue turned by the mouse wheel in the window: the wheel goes to the list under
// the mouse, a card a notch, the recording writes it as `wheel X Y N` and the replay
// scrolls the list to the same place.
TEST_F(Recording, TheMouseWheelTurnsTheCatalogueAndReplaysAsWheelLines) {
    const fs::path file = root / "wheel.sim";
    OpenRecording(file, 360, 640);
    Frames(10);
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.showCreatures"]);
    Frames(3);
    const Json opened = State();
    ASSERT_EQ(opened["catalogue"]["scroll"], 0) << opened.dump();
    const Json& list = opened["catalogue"]["screenRect"];
    const glm::vec2 over = WindowPoint({list[0].get<float>() + 0.5f * list[2].get<float>(),
                                        list[1].get<float>() + 0.5f * list[3].get<float>()});
    // Rolled toward the player (SDL's negative), twice: two cards on.
    front->PushMouseWheel(over, -2);
    Frames(2);
    const Json turned = State();
    EXPECT_GT(turned["catalogue"]["scroll"].get<int>(), 0);
    EXPECT_EQ(turned["cards"][0]["screenRect"], nullptr) << "the first card is out of view";
    EXPECT_TRUE(turned["cards"][2]["whole"].get<bool>());
    // Rolled back once, and once more over the title, outside the list: one card back only.
    front->PushMouseWheel(over, 1);
    Frames(2);
    front->PushMouseWheel(WindowPoint({540.0f, list[1].get<float>() - 300.0f}), 5);
    Frames(2);
    const Json back = State();
    EXPECT_LT(back["catalogue"]["scroll"].get<int>(), turned["catalogue"]["scroll"].get<int>());
    EXPECT_GT(back["catalogue"]["scroll"].get<int>(), 0);
    const std::string window = back.dump();
    game->StopRecording();
    Close();

    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("\nwheel "), std::string::npos) << text;
    const Run headless = Replay(file);
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.LastLine(), window);
}

// F9 starts a recording from a fresh start on the save as it stands, with a red dot in the
// window's corner; F9 again stops it, and it replays to the game the window had then.
TEST_F(Recording, F9RecordsIntoTheDataFolderWithARedDot) {
    WriteAll(root / "window" / "save.json", PlayerSave);
    SimOptions options = Options("window");
    Open(options, 360, 640);
    game->AllowRecording(options.dataDir,
                         [&](RecordingHeader& header) { return RestartForRecording(sim, options, header); });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(front->Frame(*game, FrameDt));
    }
    front->PushKey(FrontEnd::Key::F9);
    front->RequestScreenshot(root / "dot.png");
    Frames(1);
    ASSERT_TRUE(game->recording());
    fs::path file;
    for (const auto& entry : fs::directory_iterator(options.dataDir)) {
        if (entry.path().extension() == ".sim") {
            file = entry.path();
        }
    }
    ASSERT_FALSE(file.empty()) << "a fenwold-YYYYMMDD-HHMMSS.sim in the data folder";
    EXPECT_EQ(file.filename().string().rfind("fenwold-", 0), 0u);
    DragCell(0, 1);
    Frames(20);
    front->PushKey(FrontEnd::Key::F9);
    ASSERT_TRUE(front->Frame(*game, FrameDt));
    EXPECT_FALSE(game->recording());
    const std::string window = State().dump();

    // The dot: red pixels in the top-right corner of the picture, none in the top-left one.
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load((root / "dot.png").c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    const auto reds = [&](int x0, int x1) {
        int count = 0;
        for (int y = 0; y < height / 8; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = rgb + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
                count += p[0] > 180 && p[1] < 60 && p[2] < 60 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(reds(width - width / 8, width), 20);
    EXPECT_EQ(reds(0, width / 8), 0);
    stbi_image_free(rgb);
    Close();

    // The frame F9 stopped in ran unrecorded: replay to just before it and run it.
    const fs::path copy = root / "f9.sim";
    WriteAll(copy, ReadAll(file) + "frames 1\n");
    const Run headless = Replay(copy);
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.LastLine(), window);
}

// Space stops a replay in the window, + and - change how many game frames a window frame runs.
TEST_F(Recording, AReplayInTheWindowPausesAndChangesSpeed) {
    Open(Options("window"), 360, 640);
    auto script = std::make_unique<std::istringstream>("frames 1000\n");
    std::ostringstream out;
    std::ostringstream err;
    game->StartReplay(std::make_unique<Replayer>(*sim, std::move(script), 1, out, err));
    const auto step = [&](std::optional<FrontEnd::Key> key) {
        if (key) {
            front->PushKey(*key);
        }
        const long before = game->replayer()->frames();
        EXPECT_TRUE(front->Frame(*game, FrameDt));
        return game->replayer()->frames() - before;
    };
    EXPECT_EQ(step(FrontEnd::Key::Plus), 2);
    EXPECT_EQ(step(FrontEnd::Key::Plus), 4);
    EXPECT_EQ(step(FrontEnd::Key::Space), 0);
    EXPECT_NE(game->status().find("paused"), std::string::npos) << game->status();
    EXPECT_EQ(step(FrontEnd::Key::Space), 4);
    EXPECT_EQ(step(FrontEnd::Key::Minus), 2);
    EXPECT_EQ(step(FrontEnd::Key::Minus), 1);
    const long half = step(FrontEnd::Key::Minus) + step(std::nullopt);
    EXPECT_EQ(half, 1) << "half speed: a game frame every second window frame";
    // The mouse is the replay's: a click in the window does nothing.
    EXPECT_TRUE(game->replaying());
}

// The child of the kill test: records a lobby with a merge and a purchase in its own process,
// writes the state of its last frame and waits to be killed. Run only by the test below.
TEST_F(Recording, DISABLED_ChildRecordsUntilKilled) {
    const char* folder = std::getenv("FENWOLD_KILLED_RECORDING");
    ASSERT_NE(folder, nullptr);
    OpenRecording(fs::path(folder) / "killed.sim", 360, 640);
    Frames(30);
    DragCell(0, 1);
    Frames(4);
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.cortageDamageBtn"]);
    Frames(7);
    WriteAll(fs::path(folder) / "state.tmp", State().dump());
    fs::rename(fs::path(folder) / "state.tmp", fs::path(folder) / "state.json");
    for (;;) {
        ::pause();
    }
}

// A recording process killed mid-game leaves a file that replays to the frame of the kill.
TEST_F(Recording, AKilledRecordingReplaysToTheFrameOfTheKill) {
    const fs::path folder = root / "killed";
    fs::create_directories(folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("FENWOLD_KILLED_RECORDING", folder.c_str(), 1);
        ::execl("/proc/self/exe", "desktop_tests", "--gtest_also_run_disabled_tests",
                "--gtest_filter=Recording.DISABLED_ChildRecordsUntilKilled", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool ready = false;
    for (int i = 0; i < 1200 && !ready; ++i) {
        ready = fs::exists(folder / "state.json");
        int status = 0;
        if (!ready && ::waitpid(child, &status, WNOHANG) == child) {
            FAIL() << "the recording process ended by itself";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << "the recording process never got there";
    EXPECT_TRUE(WIFSIGNALED(status));
    const Run replay = Replay(folder / "killed.sim");
    ASSERT_EQ(replay.code, 0) << replay.err;
    EXPECT_EQ(replay.LastLine(), ReadAll(folder / "state.json"));
}

} // namespace
} // namespace Fenwold
