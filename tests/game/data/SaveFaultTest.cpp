// The save record against a failing or hostile data folder, on the real file system, with
// faults injected at the real file calls.
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Call = FileFaults::Call;
using Testing::FreshProcess;

// The three constants are one moment in three forms and must be changed together. 2024-05-01 is
// day 19844 of the Unix epoch, so 19844 * 1440 + 12 * 60 + 34 = 28576114 minutes, with the 56
// seconds dropped. Stamp is the ending expected on the names of files kept aside.
constexpr const char* FaultClock = "2024-05-01T12:34:56";
constexpr std::int64_t FaultClockMinutes = 28576114;
constexpr const char* Stamp = "20240501-123456";

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_process.Begin("save-faults"));
        LocalClock::Pin(*LocalClock::Parse(FaultClock));
        // The fresh record's login stamp on the pinned clock.
        PlayerDataManager::Reset();
        // Static because the lookup hands out pointers into this vector and the records under test
        // hold on to them. It is filled once and not touched again, so they stay valid, and the
        // lambda below can use it without a capture.
        static const std::vector<CreatureData> kinds = [] {
            std::vector<CreatureData> made(2);
            made[0].creatureID = "Militia";
            made[1].creatureID = "Swordsman";
            return made;
        }();
        PlayerDataManager::SetCreatureLookup([](std::string_view id) -> const CreatureData* {
            for (const CreatureData& kind : kinds) {
                if (kind.creatureID == id) {
                    return &kind;
                }
            }
            // An unknown id gives null, which is how the misspelt "Swordsmam" further down comes
            // to be reported.
            return nullptr;
        });
    }
    void TearDown() override {
        PlayerDataManager::SetCreatureLookup(nullptr);
        LocalClock::Unpin();
        _process.End();
    }

    const fs::path& folder() const { return _process.folder(); }
    // An empty optional equals no string, so comparing File() with the expected bytes also fails
    // when nothing could be read.
    static std::optional<std::string> File(std::string_view name = "save.json") {
        return Storage::Read(name);
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
    static void Put(std::string_view name, const std::string& bytes) {
        ASSERT_TRUE(Storage::Write(name, bytes));
    }
    // Sorted because a directory iterator promises no order. Comparing the whole list also catches
    // leftovers, such as a .tmp file or a copy nobody asked for.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A new process: nothing read, nothing marked.
    static void Restart() { PlayerDataManager::Reset(); }

    // A player some way in: the good save, and an older back-up from two levels before.
    static PlayerData Progressed() {
        PlayerData data(5, 4500);
        data.winCount = 5;
        data.cortegeHealth = 3;
        data.tutorialPassed = true;
        // Half an hour before the pinned clock, so a load that wrongly renewed the stamp would no
        // longer equal this record.
        data.lastLoginTime = FaultClockMinutes - 30;
        return data;
    }
    static PlayerData Older() {
        PlayerData data(3, 0);
        data.winCount = 3;
        data.tutorialPassed = true;
        // 7200 minutes are five days, far enough from the good save's 30 to tell which of the two
        // records was loaded.
        data.lastLoginTime = FaultClockMinutes - 7200;
        return data;
    }

private:
    FreshProcess _process;
};

// A read that fails is not corruption, whatever the error.
struct ReadFault {
    const char* name;
    Call call;
    int error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadFault. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ReadFault& fault, std::ostream* out) {
    *out << fault.name;
}

class TransientReadTest : public SaveFaultTest, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(TransientReadTest, LeavesTheFileInPlaceAndDoesNotPlayOnFromTheBackUp) {
    const std::string good = Progressed().ToJson();
    const std::string older = Older().ToJson();
    Put("save.json", good);
    Put("save.json.bak", older);
    {
        FileFaults faults;
        // The last value is how many calls fail. With -1 they go on failing until the FileFaults
        // object leaves its scope, which is what brings the device back further down.
        faults.Add({GetParam().call, GetParam().error, "save.json", 0, -1});
        Console::Capture capture;
        PlayerDataManager::Load();
        // Exactly ReadAttempts calls: the load tries again, but gives up after a fixed number
        // instead of waiting for the device.
        EXPECT_EQ(faults.Count(GetParam().call, "save.json"), PlayerDataManager::ReadAttempts);
        // The wording of strerror differs between platforms, so the expected line is built from it
        // rather than written out.
        EXPECT_TRUE(
            capture.Contains("save.json: cannot be read: " + std::string(std::strerror(GetParam().error))));
        EXPECT_TRUE(capture.Contains("left in place"));
        // The stand-in is a fresh record, never the back-up: its stamp would pay the
        // offline income of 7200 minutes again, and its coins are not the player's.
        EXPECT_EQ(PlayerDataManager::SaveFile(), PlayerData(0, 0));

        // Nothing the stand-in does reaches the files.
        PlayerDataManager::AddCoins(10);
        PlayerDataManager::OnLevelWin();
        // Both ways to the disk must refuse, the flush of save.json as well as the back-up, since
        // the record in memory is not the player's.
        EXPECT_FALSE(PlayerDataManager::Flush());
        EXPECT_FALSE(PlayerDataManager::BackUp());
        EXPECT_TRUE(PlayerDataManager::SaveFailed());
    }
    // Checked only after the faults are gone, because File() reads save.json through the same file
    // calls and would fail too.
    EXPECT_EQ(File(), good);
    EXPECT_EQ(File("save.json.bak"), older);
    // No corrupt- copy either: setting the file aside is for bytes that were read and found bad,
    // not for bytes that could not be read.
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.json", "save.json.bak"}));

    // The next load, with the device back, reads the player's own record.
    Console::Capture capture;
    PlayerDataManager::Load();
    // The stand-in's level end did happen in this process: this load is the reload after it.
    PlayerData expected = Progressed();
    expected.legitReload = true;
    EXPECT_EQ(PlayerDataManager::SaveFile(), expected);
    EXPECT_TRUE(capture.Contains("replaces the stand-in"));
}

INSTANTIATE_TEST_SUITE_P(Errors, TransientReadTest,
                         ::testing::Values(ReadFault{"DeviceError", Call::Read, EIO},
                                           ReadFault{"NotAllowed", Call::Open, EACCES},
                                           ReadFault{"NoFileHandles", Call::Open, EMFILE},
                                           ReadFault{"NoMemory", Call::Read, ENOMEM}),
                         [](const ::testing::TestParamInfo<ReadFault>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the names in the table must keep to them.
                             return std::string(info.param.name);
                         });

TEST_F(SaveFaultTest, AReadThatFailsFewerTimesThanTheAttemptsIsJustARead) {
    Put("save.json", Progressed().ToJson());
    FileFaults faults;
    // One failure fewer than the attempts, so the last attempt gets through. The empty console
    // below shows that a retry that succeeds is not reported.
    faults.Add({Call::Read, EIO, "save.json", 0, PlayerDataManager::ReadAttempts - 1});
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), Progressed());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SaveFaultTest, AReadErrorLaterInTheProcessPlaysOnWithTheRecordInMemory) {
    Put("save.json", Progressed().ToJson());
    PlayerDataManager::Load();
    PlayerDataManager::AddCoins(100);
    ASSERT_TRUE(PlayerDataManager::Flush());
    {
        FileFaults faults;
        // The same fault as in the test above, but after a good load. The record in memory is now
        // the player's own and holds everything in the file, so keeping it and writing it later
        // loses nothing.
        faults.Add({Call::Read, EIO, "save.json", 0, -1});
        Console::Capture capture;
        // The next scene's load.
        PlayerDataManager::Load();
        EXPECT_TRUE(capture.Contains("the game plays on with the record in memory"));
    }
    // 4500 from the save and the 100 added before the fault: the failed load put neither a fresh
    // record nor an older one in its place.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 4600);
    PlayerDataManager::AddCoins(1);
    EXPECT_TRUE(PlayerDataManager::Flush());
    EXPECT_EQ(File(), PlayerDataManager::SaveFile().ToJson());
    EXPECT_FALSE(PlayerDataManager::SaveFailed());
}

TEST_F(SaveFaultTest, RecoveryThatCannotWriteNeverLosesTheBackUp) {
    const std::string backUp = Progressed().ToJson();
    Put("save.json.bak", backUp);
    // Cut off in the middle of a number, as an interrupted write would leave it. There is no
    // closing brace, so it cannot be parsed.
    Put("save.json", "{\"coinsCount\":45");
    {
        // A full disk: the corrupt file is moved aside, but the recovered record cannot
        // be written in its place.
        FileFaults faults;
        // A record is written to save.json.tmp and then renamed over save.json. Failing only the
        // write to the temporary file leaves the renames working, so the corrupt file can still be
        // moved out of the way.
        faults.Add({Call::Write, ENOSPC, "save.json.tmp", 0, -1});
        Console::Capture capture;
        PlayerDataManager::Load();
        EXPECT_TRUE(capture.Contains("restored the record from save.json.bak"));
        EXPECT_EQ(PlayerDataManager::SaveFile(), Progressed());
        EXPECT_TRUE(PlayerDataManager::SaveFailed());
    }
    // Neither save.json nor a half-written .tmp remains. The back-up is now the only good copy, so
    // recovery must read it without moving or consuming it.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"save.json.bak", std::string("save.json.corrupt-") + Stamp}));

    // The process dies there. The next start finds no save.json: the back-up is the record.
    Restart();
    {
        Console::Capture capture;
        PlayerDataManager::Load();
        EXPECT_TRUE(capture.Contains("save.json is missing; restored the record from save.json.bak"));
    }
    EXPECT_EQ(PlayerDataManager::SaveFile(), Progressed());
    // Byte for byte the back-up: restoring does not renew the login stamp.
    EXPECT_EQ(File(), backUp);

    // And the next level end moves on from it.
    PlayerDataManager::OnLevelLose();
    ASSERT_TRUE(PlayerDataManager::BackUp());
    // Only the one field is compared, because a durable write renews the login stamp and the full
    // text would differ from the record loaded.
    EXPECT_EQ(nlohmann::json::parse(*File("save.json.bak"))["loseCount"], 1);
}

TEST_F(SaveFaultTest, AChangeBeforeTheFirstLoadDoesNotReplaceTheUnreadSave) {
    Put("save.json", Progressed().ToJson());
    // Coins paid before the boot's load reach a stand-in, not the player's file.
    PlayerDataManager::AddCoins(5);
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), Progressed());
    EXPECT_EQ(File(), Progressed().ToJson());
}

TEST_F(SaveFaultTest, AFirstStartWithNoFilesAtAllSaysNothing) {
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_TRUE(capture.Lines().empty());
    // The first load writes the fresh record at once. The texts can be equal because the pinned
    // clock gives both records the same login stamp.
    EXPECT_EQ(File(), PlayerData(0, 0).ToJson());
}

// The back-up is the copy of last resort: a poorer record replaces it only with a word on
// the console, and the richer one is kept.
TEST_F(SaveFaultTest, TheBackUpIsNotReplacedByAPoorerRecordUnseen) {
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> change;
        const char* lower; // nullptr: not poorer
    };
    // Progress that goes down makes a record poorer by itself. Coins do so only when nothing else
    // rose: 10 coins against 4500 is reported, but the same 10 with cortegePower at 1 is a
    // purchase and passes in silence.
    const Case cases[] = {
        {"a record from the start", [](PlayerData& d) { d = PlayerData(0, 0); }, "fakeLevelNumber 1 < 6"},
        {"a lost tutorial", [](PlayerData& d) { d.tutorialPassed = false; }, "tutorialPassed lost"},
        {"fewer upgrades", [](PlayerData& d) { d.cortegeHealth = 2; }, "cortegeHealth 2 < 3"},
        {"fewer coins and nothing gained", [](PlayerData& d) { d.coinsCount = 10; }, "coinsCount 10 < 4500"},
        {"coins spent on an upgrade", [](PlayerData& d) { d.coinsCount = 10, d.cortegePower = 1; }, nullptr},
        {"a level further", [](PlayerData& d) { d.loseCount += 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, and a previous- file left by one would break the check for
        // its absence in a later one. Files() returns a finished list, so removing entries does
        // not disturb a running directory iterator.
        for (const std::string& name : Files()) {
            fs::remove(folder() / name);
        }
        const std::string kept = Progressed().ToJson();
        Put("save.json.bak", kept);
        PlayerData next = Progressed();
        c.change(next);
        Put("save.json", next.ToJson());
        // Comes after both files are written, so that the load reads them as a new process would
        // and not as a reload within the last case.
        Restart();
        PlayerDataManager::Load();

        // Opened after the load, so that it holds only what BackUp itself says.
        Console::Capture capture;
        EXPECT_TRUE(PlayerDataManager::BackUp());
        // The durable write renews the last-seen stamp; the rest is the record as loaded.
        PlayerData written = next;
        written.lastLoginTime = PlayerDataManager::SaveFile().lastLoginTime;
        EXPECT_EQ(File("save.json.bak"), written.ToJson());
        const std::string previous = std::string("save.json.bak.previous-") + Stamp;
        if (c.lower) {
            EXPECT_TRUE(capture.Contains(c.lower))
                << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
            EXPECT_TRUE(capture.Contains("kept as " + previous));
            // The richer record survives unchanged under its new name, stamp included.
            EXPECT_EQ(File(previous), kept);
        } else {
            EXPECT_TRUE(capture.Lines().empty());
            EXPECT_FALSE(Storage::Exists(previous));
        }
    }
}

TEST_F(SaveFaultTest, ABackUpThatCannotBeReadNowIsLeftAlone) {
    Put("save.json.bak", Progressed().ToJson());
    PlayerDataManager::Load();
    PlayerDataManager::OnLevelLose();
    {
        FileFaults faults;
        // BackUp has to read the present back-up to judge whether the new record is poorer. When
        // it cannot tell, it must refuse rather than replace a copy that may be the better one.
        faults.Add({Call::Read, EIO, "save.json.bak", 0, -1});
        Console::Capture capture;
        EXPECT_FALSE(PlayerDataManager::BackUp());
        EXPECT_TRUE(capture.Contains("save.json.bak: cannot be read"));
    }
    EXPECT_EQ(File("save.json.bak"), Progressed().ToJson());
}

// Whatever stands at save.json, the start neither hangs, nor runs out of memory, nor
// writes over it: it is kept aside and the back-up used.
TEST_F(SaveFaultTest, AFileThatCannotBeARecordIsKeptAsideWithoutHangingOrExhaustingMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    // Each row defeats a simple read in its own way. Opening a pipe waits for a writer that never
    // comes, /dev/zero has no end, and 1e400 overflows a double, though here the array around it
    // is already reason enough to refuse the file.
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"too large",
         [](const fs::path& p) {
             // Leading spaces are allowed in JSON, so these bytes would parse as an empty object.
             // Only the size limit can turn them away.
             std::ofstream(p) << std::string(PlayerDataManager::MaxFileSize + 1, ' ') << "{}";
         },
         "larger than"},
        {"a number past any type", [](const fs::path& p) { std::ofstream(p) << "[1e400]"; },
         "expected a JSON object"},
        {"nesting without end",
         [](const fs::path& p) {
             // The opening takes 5 characters, so the file is MaxFileSize - 3 bytes long. It
             // passes the size check and the parser itself has to cope with the nesting.
             std::ofstream(p) << "{\"x\":" << std::string(PlayerDataManager::MaxFileSize - 8, '[');
         },
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : Files()) {
            // A link is removed itself, not what it points to, so /dev/zero is not touched.
            fs::remove_all(folder() / name);
        }
        Put("save.json.bak", Progressed().ToJson());
        c.make(folder() / "save.json");
        Restart();
        Console::Capture capture;
        PlayerDataManager::Load();
        EXPECT_TRUE(capture.Contains(c.problem)) << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
        EXPECT_EQ(PlayerDataManager::SaveFile(), Progressed());
        EXPECT_EQ(File(), Progressed().ToJson());
        // symlink_status looks at the entry itself and does not follow it, so the link counts as
        // kept and not the device behind it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder() / (std::string("save.json.corrupt-") + Stamp))));
    }
}

TEST_F(SaveFaultTest, ANumberPastAnyTypeAnywhereInARecordDoesNotStopTheStart) {
    PlayerData saved = Progressed();
    std::string text = saved.ToJson();
    // Position 1 is just after the opening brace, so the text starts with {"futureField":1e400,
    // and the real fields follow. The largest double is about 1.8e308. One such number costs only
    // its own field, and the rest of the record still loads.
    text.insert(1, R"("futureField":1e400,)");
    Put("save.json", text);
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile(), saved);
    EXPECT_TRUE(capture.Contains("futureField"));
    EXPECT_EQ(File(std::string("save.json.original-") + Stamp), text);
}

TEST_F(SaveFaultTest, ADeeplyNestedUnknownValueIsDroppedWithoutExhaustingTheStack) {
    // The two runs of brackets make at most MaxFileSize - 32 bytes and the text around them 19, so
    // the file stays under the limit and the nesting is really parsed. winCount stands after it to
    // show that reading goes on past the dropped value.
    const std::size_t depth = PlayerDataManager::MaxFileSize / 2 - 16;
    const std::string text =
        "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"winCount\":4}";
    Put("save.json", text);
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile().winCount, 4);
    EXPECT_TRUE(capture.Contains(R"("x": not a field of the record; dropped [...])"));
}

TEST_F(SaveFaultTest, ChangedValuesKeepTheFileAsItWasAndNameEachChange) {
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(Progressed().ToJson());
    // Five faults of different kinds: a number above the 32-bit maximum, a string for a number, an
    // unknown creature, an unknown key, and the real key missing. The null in the army is a plain
    // empty slot and must not be reported.
    file["coinsCount"] = 3000000000;
    file["armyCount"] = "500";
    file["playerArmy"] = {"Militia", "Swordsmam", nullptr};
    file["cortegeHealtg"] = 3;
    file.erase("cortegeHealth");
    const std::string text = file.dump();
    Put("save.json", text);

    Console::Capture capture;
    PlayerDataManager::Load();
    const PlayerData data = PlayerDataManager::SaveFile();
    // Out of range is clamped to the nearest limit, so a rich player stays rich. A value of the
    // wrong type is not converted: "500" gives 5, not 500.
    EXPECT_EQ(data.coinsCount, 2147483647);
    EXPECT_EQ(data.armyCount, 5);
    EXPECT_EQ(data.cortegeHealth, 0);
    EXPECT_EQ(data.winCount, 5);
    ASSERT_EQ(data.playerArmy.size(), 3u);
    EXPECT_EQ(data.playerArmy[0]->creatureID, "Militia");
    // The unknown creature leaves an empty slot, so the units after it keep their places.
    EXPECT_EQ(data.playerArmy[1], nullptr);

    const std::string original = std::string("save.json.original-") + Stamp;
    EXPECT_EQ(File(original), text);
    // The four are coinsCount, armyCount, playerArmy[1] and cortegeHealtg. The missing
    // cortegeHealth gets its own line below but is not counted, as nothing in the file was changed
    // for it.
    EXPECT_TRUE(
        capture.Contains("save.json: read with 4 changes; the file as it was is kept as " + original));
    for (const char* change :
         {"coinsCount: 3000000000 is out of range", "armyCount: expected a whole number",
          "playerArmy[1]: no creature kind \"Swordsmam\"", "\"cortegeHealtg\": not a field"}) {
        EXPECT_TRUE(capture.Contains(change)) << change;
    }
    EXPECT_TRUE(capture.Contains("save.json: no cortegeHealth"));

    // The repaired record is written at the end of the frame; the next load reads it as it is.
    EXPECT_TRUE(PlayerDataManager::Flush());
    // data was copied before the flush, so this also shows that a plain flush, unlike BackUp,
    // leaves the login stamp alone.
    EXPECT_EQ(File(), data.ToJson());
    Console::Capture again;
    PlayerDataManager::Load();
    EXPECT_TRUE(again.Lines().empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.json", original}));
}

TEST_F(SaveFaultTest, AFileWhoseCopyCannotBeKeptIsNotWrittenOver) {
    const std::string text = R"({"coinsCount":3000000000,"winCount":4})";
    Put("save.json", text);
    {
        FileFaults faults;
        // Aimed at the temporary name of the copy alone, so save.json can still be read and
        // written. That makes the refusal below a decision of the record's keeper and not a second
        // disk error.
        faults.Add({Call::Open, ENOSPC, "save.json.original-" + std::string(Stamp) + ".tmp", 0, -1});
        Console::Capture capture;
        PlayerDataManager::Load();
        EXPECT_TRUE(capture.Contains("could not be kept aside, so it is not written over"));
        EXPECT_EQ(PlayerDataManager::SaveFile().winCount, 4);
        PlayerDataManager::AddCoins(1);
        // The file holds the only trace of the 3000000000 coins that were clamped on reading.
        // Writing the repaired record over it would lose that value for good.
        EXPECT_FALSE(PlayerDataManager::Flush());
        EXPECT_EQ(File(), text);
    }
    // With room again, the next load keeps the copy and the record is written.
    Console::Capture capture;
    PlayerDataManager::Load();
    EXPECT_TRUE(PlayerDataManager::Flush());
    EXPECT_EQ(File(std::string("save.json.original-") + Stamp), text);
    EXPECT_EQ(File(), PlayerDataManager::SaveFile().ToJson());
}

} // namespace
} // namespace Fenwold
