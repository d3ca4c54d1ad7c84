// A change to the save record is a transaction: marked by the operations, written once, whole,
// at the end of the frame. Counted at the real file calls.
#include "game/army/LobbySceneFixture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "platform/core/Console.h"
#include "platform/storage/FileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

namespace Fenwold {
namespace {

using Call = FileFaults::Call;
using Testing::LobbySceneFixture;

class SaveTransactionTest : public LobbySceneFixture {
protected:
    void BootWith(int coins) {
        WriteSave(PlayerData(0, coins));
        Boot();
        lobby = ui->GetScreen<ReadyToPlayScreen>();
        ASSERT_NE(lobby, nullptr);
        Frames(2);
        ASSERT_FALSE(PlayerDataManager::HasUnsavedChanges());
    }
    // Replaces of save.json: one per write.
    static int Writes(const FileFaults& faults) { return faults.Count(Call::Rename, "save.json"); }

    ReadyToPlayScreen* lobby = nullptr;
};

// Each purchase spends coins and raises one or more counts (and may lay the army out
// again): all of it reaches the file in one durable replace, so a kill at any moment
// leaves all of the purchase or none.
TEST_F(SaveTransactionTest, OnePurchaseIsOneDurableWrite) {
    struct Case {
        const char* name;
        Ref<Button> ReadyToPlayScreen::*button;
    };
    const Case cases[] = {
        {"health", &ReadyToPlayScreen::cortageHealtBtn},
        {"damage", &ReadyToPlayScreen::cortageDamageBtn},
        {"army tier", &ReadyToPlayScreen::armyTierUpgradeBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWith(100000);
        const PlayerData before = PlayerDataManager::SaveFile();
        Button* button = (lobby->*c.button).Get();
        ASSERT_NE(button, nullptr);
        FileFaults faults;
        TapOn(*button);
        const PlayerData after = PlayerDataManager::SaveFile();
        ASSERT_LT(after.coinsCount, before.coinsCount) << "the purchase was made";
        EXPECT_EQ(Writes(faults), 1);
        EXPECT_EQ(faults.Count(Call::Fsync, "save.json.tmp"), 1);
        EXPECT_EQ(faults.Count(Call::Fsync, Storage::DataFolder().filename().string()), 1);
        EXPECT_EQ(Storage::Read("save.json"), after.ToJson());
        Frames(3);
        EXPECT_EQ(Writes(faults), 1) << "frames that change nothing write nothing";
    }
}

TEST_F(SaveTransactionTest, CoinsOfAFrameAreOneWriteWithoutAFlushToTheDisk) {
    BootWith(0);
    FileFaults faults;
    for (int hit = 0; hit < 10; ++hit) {
        PlayerDataManager::AddCoins(3);
    }
    Frames(1);
    EXPECT_EQ(Writes(faults), 1);
    EXPECT_EQ(faults.Count(Call::Fsync), 0);
    EXPECT_EQ(Storage::Read("save.json"), PlayerDataManager::SaveFile().ToJson());
}

TEST_F(SaveTransactionTest, AChangeIsOnTheDiskBeforeTheSceneReloads) {
    BootWith(0);
    std::optional<std::string> seenByTheNewScene;
    scene->SetBuilder([this, &seenByTheNewScene](Scene& s) {
        seenByTheNewScene = Storage::Read("save.json");
        GameSceneBuilder(config, layout).Build(s);
    });
    PlayerDataManager::AddCoins(70);
    scene->RequestReload();
    Frames(1);
    ASSERT_TRUE(seenByTheNewScene);
    EXPECT_NE(seenByTheNewScene->find("\"coinsCount\":70"), std::string::npos);
}

TEST_F(SaveTransactionTest, AFullDiskIsTriedAgainLessAndLessOftenThenWrittenOnceItHasRoom) {
    BootWith(0);
    int attempts = 0;
    std::size_t complaints = 0;
    {
        FileFaults faults;
        faults.Add({Call::Write, ENOSPC, "save.json.tmp", 0, -1});
        Console::Capture capture;
        // A fight: a hit every frame for ten seconds.
        for (int frame = 0; frame < 600; ++frame) {
            PlayerDataManager::AddCoins(1);
            Frames(1);
        }
        attempts = faults.Count(Call::Write, "save.json.tmp");
        complaints = capture.Lines().size();
        EXPECT_TRUE(PlayerDataManager::SaveFailed());
    }
    EXPECT_GT(attempts, 5);
    EXPECT_LT(attempts, 20) << "not once a frame";
    EXPECT_EQ(complaints, static_cast<std::size_t>(attempts));
    Console::Capture capture;
    Frames(64);
    EXPECT_TRUE(capture.Contains("save.json: written again"));
    EXPECT_EQ(Storage::Read("save.json"), PlayerDataManager::SaveFile().ToJson());
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 600);
}

} // namespace
} // namespace Fenwold
