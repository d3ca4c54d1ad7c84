// The cost of the save record's writes against the floor of writing the same bytes with
// plain system calls (open, write, close, rename): the end-of-frame write of a frame with
// hits in a fight (cached), and the durable write of a purchase or level end (the file and
// its folder flushed to the disk), whose price is the device's, not ours.
#include "game/data/PlayerDataManager.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace Fenwold;

// A temporary data folder for one benchmark run, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenwold-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A player some way into the game with a full board, so the file has its usual size.
const CreatureData* KindOf(std::string_view id) {
    static const std::vector<CreatureData> kinds = [] {
        std::vector<CreatureData> made(2);
        made[0].creatureID = "melee_tier_3";
        made[1].creatureID = "ranged_tier_2";
        return made;
    }();
    for (const CreatureData& kind : kinds) {
        if (kind.creatureID == id) {
            return &kind;
        }
    }
    return nullptr;
}

PlayerData TypicalRecord() {
    PlayerData data(37, 123456);
    data.meleeBought = 17;
    data.cortegeHealth = 12;
    data.cortegeLevel = 12;
    data.cortegePower = 9;
    data.armyLevel = 3;
    data.armyCount = 20;
    data.winCount = 36;
    data.tutorialPassed = true;
    data.companionTime = 27.25f;
    for (int cell = 0; cell < 20; ++cell) {
        data.playerArmy.push_back(cell % 4 == 3 ? nullptr
                                                : KindOf(cell % 2 ? "ranged_tier_2" : "melee_tier_3"));
    }
    return data;
}

// Starts the manager on the typical record in a temporary folder; false when it cannot.
bool StartOn(const TempFolder& folder, benchmark::State& state) {
    if (folder.Path().empty() || !Storage::SetDataFolder(folder.Path())) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    PlayerDataManager::Reset();
    PlayerDataManager::SetCreatureLookup(KindOf);
    if (!Storage::Write(PlayerDataManager::FileName, TypicalRecord().ToJson())) {
        state.SkipWithError("cannot write the save file");
        return false;
    }
    PlayerDataManager::Load();
    return true;
}

// A frame of a fight: hits pay coins, and the frame's end writes the record once.
void BM_AddCoinsWithSave(benchmark::State& state) {
    const TempFolder folder;
    if (!StartOn(folder, state)) {
        return;
    }
    for (auto _ : state) {
        PlayerDataManager::AddCoins(1);
        PlayerDataManager::AddCoins(1);
        if (!PlayerDataManager::Flush()) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(PlayerDataManager::SaveFile().ToJson().size()));
}
BENCHMARK(BM_AddCoinsWithSave)->Repetitions(9)->ReportAggregatesOnly(true);

// A purchase: coins spent and an upgrade counted, written durably at the frame's end.
void BM_PurchaseDurableSave(benchmark::State& state) {
    const TempFolder folder;
    if (!StartOn(folder, state)) {
        return;
    }
    for (auto _ : state) {
        PlayerDataManager::SpendCoins(1);
        PlayerDataManager::OnUpgradeCortegePower();
        if (!PlayerDataManager::Flush()) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(PlayerDataManager::SaveFile().ToJson().size()));
}
BENCHMARK(BM_PurchaseDurableSave)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame that changed nothing: the end-of-frame check alone.
void BM_EndOfFrameWithoutChange(benchmark::State& state) {
    const TempFolder folder;
    if (!StartOn(folder, state)) {
        return;
    }
    for (auto _ : state) {
        PlayerDataManager::FlushAtEndOfFrame();
    }
}
BENCHMARK(BM_EndOfFrameWithoutChange);

void BM_PlainWriteFloor(benchmark::State& state) {
    const TempFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string bytes = TypicalRecord().ToJson();
    const std::string temp = (folder.Path() / "floor.json.tmp").string();
    const std::string target = (folder.Path() / "floor.json").string();
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainWriteFloor)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
