// The end-of-frame save on a real frame loop and the real file system: while a level runs,
// changes that need not reach the disk (a kill's coins) are written at most once a second,
// the last of them too; everywhere else, and for a purchase, a reload or the exit, the frame
// that changed the record writes it.

#include "game/core/GameManagerStatics.h"
#include "game/data/PlayerDataFlush.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/device/LocalClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Fenwold {
namespace {

constexpr float FrameDt = 1.0f / 60.0f;

class SaveCoalescingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_process.Begin("coalesce", LocalClock::Parse("2024-05-01T12:00")));
        PlayerDataManager::Load();
        _runtime = std::make_unique<Runtime>();
        _flush.Watch(&_runtime->scene());
        _runtime->loop().AddService(&_flush);
        _faults = std::make_unique<FileFaults>();
    }
    void TearDown() override {
        _faults.reset();
        _runtime->loop().RemoveService(&_flush);
        _runtime.reset();
        _process.End();
    }

    // `frames` frames, each adding a coin; how many times save.json was replaced.
    int CoinEveryFrame(int frames) {
        const int before = Writes();
        for (int i = 0; i < frames; ++i) {
            PlayerDataManager::AddCoins(1);
            _runtime->RunFrame(FrameDt);
        }
        return Writes() - before;
    }
    int Writes() const { return _faults->Count(FileFaults::Call::Rename, "save.json"); }
    static long long CoinsOnDisk() {
        const auto file = Storage::Read("save.json");
        std::string error;
        const std::optional<PlayerData> record =
            file ? PlayerData::FromJson(*file, nullptr, error) : std::nullopt;
        return record ? record->coinsCount : -1;
    }

    std::unique_ptr<Runtime> _runtime;
    PlayerDataFlush _flush;
    std::unique_ptr<FileFaults> _faults;

private:
    Testing::FreshProcess _process;
};

TEST_F(SaveCoalescingTest, OutsideALevelEveryFrameThatChangedTheRecordWritesIt) {
    for (GameState state : {GameState::READY_TO_PLAY, GameState::WIN, GameState::LOSE}) {
        GameManagerStatics::State = state;
        EXPECT_EQ(CoinEveryFrame(30), 30) << ToString(state);
        EXPECT_EQ(CoinsOnDisk(), PlayerDataManager::SaveFile().coinsCount);
    }
}

TEST_F(SaveCoalescingTest, InALevelCachedChangesAreWrittenOnceASecondTheLastOneToo) {
    for (GameState state : {GameState::ON, GameState::Move}) {
        GameManagerStatics::State = GameState::READY_TO_PLAY;
        _runtime->RunFrames(90, FrameDt); // a quiet spell: the first change goes at once
        GameManagerStatics::State = state;
        // Three seconds of a coin every frame: the first frame, then one a second.
        EXPECT_EQ(CoinEveryFrame(180), 3) << ToString(state);
        EXPECT_LT(CoinsOnDisk(), PlayerDataManager::SaveFile().coinsCount);
        EXPECT_TRUE(PlayerDataManager::HasUnsavedChanges());
        // Nothing more happens: the waiting change is written once its second is up.
        _runtime->RunFrames(60, FrameDt);
        EXPECT_FALSE(PlayerDataManager::HasUnsavedChanges());
        EXPECT_EQ(CoinsOnDisk(), PlayerDataManager::SaveFile().coinsCount);
    }
}

// What cannot wait: a purchase's durable change, the frame that asks for a reload, and a
// flush (the exit's, a script's end): each writes the coins waiting with it.
struct AtOnceCase {
    const char* name;
    void (*act)(Runtime&);
};
void PrintTo(const AtOnceCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveCoalescingAtOnce : public SaveCoalescingTest, public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(SaveCoalescingAtOnce, WritesInTheFrameWithTheWaitingCoins) {
    _runtime->RunFrames(90, FrameDt);
    GameManagerStatics::State = GameState::Move;
    ASSERT_EQ(CoinEveryFrame(10), 1);
    ASSERT_TRUE(PlayerDataManager::HasUnsavedChanges());
    const int before = Writes();
    GetParam().act(*_runtime);
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_FALSE(PlayerDataManager::HasUnsavedChanges());
    EXPECT_EQ(CoinsOnDisk(), PlayerDataManager::SaveFile().coinsCount);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveCoalescingAtOnce,
                         ::testing::Values(AtOnceCase{"Purchase",
                                                      [](Runtime& runtime) {
                                                          PlayerDataManager::SpendCoins(3);
                                                          runtime.RunFrame(FrameDt);
                                                      }},
                                           AtOnceCase{"Reload",
                                                      [](Runtime& runtime) {
                                                          runtime.scene().RequestReload();
                                                          runtime.RunFrame(FrameDt);
                                                      }},
                                           AtOnceCase{"Flush", [](Runtime&) { PlayerDataManager::Flush(); }}),
                         [](const ::testing::TestParamInfo<AtOnceCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Fenwold
