// The game host: the content and layout faults reported together, the boot from the save,
// a reload built anew from the same content, and the process reset and start a run begins with.

#include "game/content/GameHost.h"

#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "game/support/PatchedContent.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/UIManager.h"
#include "platform/core/Random.h"
#include "platform/loop/Time.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshLibrary.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// Each test body runs between Begin and End of its own FreshProcess, with the local clock set to
// one moment. If Begin fails, the ASSERT in SetUp ends the test before its body runs.
class GameHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_process.Begin("host", LocalClock::Parse("2026-12-01T10:00"))); }
    void TearDown() override { _process.End(); }

    // A copy of the shipped content in the test's folder, as "content/".
    fs::path CopyOfContent() const { return Testing::PatchedContent(_process.folder()).dir(); }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
    // failed write marks the test as failed but does not stop the caller. The save must be written
    // before Boot or PlayerDataManager::Load, which read it.
    static void WriteSave(const nlohmann::json& record) {
        ASSERT_TRUE(Storage::Write("save.json", record.dump()));
    }
    // The record comes from PlayerData's own ToJson, so a test overwrites just the keys it cares
    // about and the rest keep the form the game writes.
    static nlohmann::json FreshRecord() { return nlohmann::json::parse(PlayerData(0, 0).ToJson()); }

private:
    Testing::FreshProcess _process;
};

// The two flags are independent, so one test body covers either fault alone and both together. The
// name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores.
struct BrokenContentCase {
    const char* name;
    bool breakLevels;
    bool breakLayout;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the case as raw bytes.
void PrintTo(const BrokenContentCase& c, std::ostream* out) {
    *out << c.name;
}

// GameHostTest already derives from ::testing::Test, so only WithParamInterface is added.
// TestWithParam would bring in a second Test base.
class GameHostBrokenContent : public GameHostTest, public ::testing::WithParamInterface<BrokenContentCase> {};

TEST_P(GameHostBrokenContent, EveryFaultIsNamedAndNothingIsHandedOut) {
    const BrokenContentCase& c = GetParam();
    const fs::path content = CopyOfContent();
    if (c.breakLevels) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before LoadContent reads it. This text is valid JSON with a fault in its content,
        // whereas the layout's "[1" below does not even parse.
        std::ofstream(content / "levels.json") << R"({"stuffPerLevels": 3})";
    }
    if (c.breakLayout) {
        std::ofstream(content / "ui.json") << "[1";
    }
    const GameHost::Content loaded = GameHost::LoadContent(content);
    EXPECT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.config, nullptr);
    EXPECT_EQ(loaded.layout, nullptr);
    std::vector<std::string> files;
    for (const std::string& line : loaded.errors) {
        // Keeps what stands before the first ": ", so a line starting "content/ui.json: " gives
        // "content/ui.json". A line without that separator is kept whole, because substr accepts
        // npos as a length, and then shows up as a mismatch.
        files.push_back(line.substr(0, line.find(": ")));
    }
    std::vector<std::string> expected;
    if (c.breakLevels) {
        expected.push_back("content/levels.json");
    }
    if (c.breakLayout) {
        expected.push_back("content/ui.json");
    }
    // The data files' faults first, then the layout's, each naming its file.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    // std::unique merges neighbours only, so several faults of one file count once, but levels,
    // ui, levels would stay three entries and fail. The comparison therefore checks the grouping
    // by file as well as the order.
    EXPECT_EQ(files, expected) << ::testing::PrintToString(loaded.errors);
}

INSTANTIATE_TEST_SUITE_P(Content, GameHostBrokenContent,
                         ::testing::Values(BrokenContentCase{"ADataFile", true, false},
                                           BrokenContentCase{"TheLayout", false, true},
                                           BrokenContentCase{"Both", true, true}),
                         [](const ::testing::TestParamInfo<BrokenContentCase>& info) {
                             return info.param.name;
                         });

TEST_F(GameHostTest, BootReadsTheSaveAndOpensTheLobbyInItsFirstFrame) {
    nlohmann::json record = FreshRecord();
    record["coinsCount"] = 77;
    record["fakeLevelNumber"] = 4;
    // Has to come before Boot, which loads the save. The two values differ from each other, so
    // fields swapped on reading would show.
    WriteSave(record);
    const GameHost::Content content = GameHost::LoadContent(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << ::testing::PrintToString(content.errors);

    GameHost host(content.config, content.layout);
    EXPECT_EQ(host.container(), nullptr) << "nothing is built before the boot";
    host.Boot();
    // Boot itself runs the first frame. No RunFrames call is needed before the container and the
    // lobby screen can be checked.
    EXPECT_EQ(Time::frameCount(), 1u);
    const ManagerContainer* container = host.container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(GameManagerStatics::State, GameState::READY_TO_PLAY);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 77);
    EXPECT_EQ(PlayerDataManager::SaveFile().fakeLevelNumber, 4);
    ASSERT_NE(container->UI(), nullptr);
    const ReadyToPlayScreen* lobby = container->UI()->GetScreen<ReadyToPlayScreen>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->node().activeInHierarchy());
}

TEST_F(GameHostTest, AReloadBuildsTheGameSceneAnewFromTheSameContent) {
    const GameHost::Content content = GameHost::LoadContent(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(content.Ok());
    GameHost host(content.config, content.layout);
    host.Boot();
    // Taken before the reload is requested. The Ref turns false once its manager is destroyed,
    // which a raw pointer could not show.
    const Ref<ManagerContainer> before(host.container());
    ASSERT_TRUE(before);

    host.scene().RequestReload();
    // One frame is enough, since the requested reload is carried out within it. The old managers
    // are gone and the new container is in place when RunFrames returns.
    host.RunFrames(1);
    EXPECT_FALSE(before) << "the old scene's managers are gone";
    EXPECT_EQ(host.scene().reloadCount(), 1u);
    const ManagerContainer* after = host.container();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->UI(), nullptr) << "the interface is built again too";
    EXPECT_NE(after->Units(), nullptr);
}

// Every value is first moved away from its default, then one reset is checked against all of them.
// The save is loaded both before and after the reset, so the same record shows the creature lookup
// present and then missing.
TEST_F(GameHostTest, TheProcessResetPutsBackTheGameValues) {
    // Loading the content hands the save record its creature lookup.
    ASSERT_TRUE(GameHost::LoadContent(FENWOLD_CONTENT_DIR).Ok());
    nlohmann::json record = FreshRecord();
    // The braces build a JSON array holding one string, which is why the loaded army has size 1.
    record["playerArmy"] = {"Swordsman"};
    WriteSave(record);
    PlayerDataManager::Load();
    ASSERT_EQ(PlayerDataManager::SaveFile().playerArmy.size(), 1u);
    // Shows that the lookup resolves this id before the reset. Otherwise the null cell expected at
    // the end would prove nothing.
    ASSERT_NE(PlayerDataManager::SaveFile().playerArmy[0], nullptr);
    PlayerDataManager::AddCoins(10);
    int raised = 0;
    // Subscribed after the 10 coins were added, so raised is still 0 at the reset. The
    // subscription stays in scope to the end of the test, so the handler count of 0 is the reset's
    // doing.
    Subscription listener = PlayerDataManager::CoinsAdded.Subscribe([&] { ++raised; });
    GameManagerStatics::State = GameState::WIN;
    GameManagerStatics::reward = 5;
    GameManagerStatics::rouleteMultiplier = 3;
    ASSERT_TRUE(Layers::Global().Add("Grid"));
    MeshLibrary::Global().Register("Leftover", std::make_shared<const Mesh>());

    GameHost::ResetProcess();

    EXPECT_EQ(GameManagerStatics::State, GameState::READY_TO_PLAY);
    EXPECT_EQ(GameManagerStatics::reward, 0);
    // The multiplier goes back to -1, not to 0 as the reward does.
    EXPECT_EQ(GameManagerStatics::rouleteMultiplier, -1);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
    EXPECT_TRUE(PlayerDataManager::SaveFile().playerArmy.empty());
    EXPECT_EQ(PlayerDataManager::CoinsAdded.Count(), 0u);
    PlayerDataManager::AddCoins(1);
    EXPECT_EQ(raised, 0) << "an earlier test's listener hears nothing";
    EXPECT_FALSE(Layers::Global().Find("Grid")) << "the runtime's values are put back too";
    EXPECT_EQ(MeshLibrary::Global().Find("Leftover"), nullptr) << "the meshes a boot registered";
    // Without the lookup, a saved creature id reads as an empty cell.
    WriteSave(record);
    PlayerDataManager::Load();
    ASSERT_EQ(PlayerDataManager::SaveFile().playerArmy.size(), 1u);
    // The unknown id keeps its place as a null entry. The army still has size 1, so the cells
    // after it would not shift.
    EXPECT_EQ(PlayerDataManager::SaveFile().playerArmy[0], nullptr);
}

TEST_F(GameHostTest, AStartTakesTheSeedTheFixedStepAndTheClockOfItsSettings) {
    GameHost::Settings settings;
    settings.seed = 7;
    settings.fixedDt = 0.05f;
    settings.clock = LocalClock::Parse("2030-06-15T08:30");
    // Moved off its normal value so that the later check for 1 shows StartProcess restoring it.
    Time::SetTimeScale(0.0f);
    GameHost::StartProcess(settings);

    // A second generator with the same seed must give the same five draws in step with the global
    // one. Any draw from Random::Global between the start and this loop would shift the sequence
    // and fail the test.
    Random expected(7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Random::Global().Range(0, 1000000), expected.Range(0, 1000000));
    }
    EXPECT_EQ(Time::fixedDeltaTime(), 0.05f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(LocalClock::Now(), *settings.clock);
}

} // namespace
} // namespace Fenwold
