// The cost of a save (one per hit on an enemy) against the floor of writing the same
// bytes with plain system calls: open, write, close, rename.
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

void BM_AddCoinsWithSave(benchmark::State& state) {
    const TempFolder folder;
    if (folder.Path().empty() || !Storage::SetDataFolder(folder.Path())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    PlayerDataManager::SetCreatureLookup(KindOf);
    if (!Storage::Write(PlayerDataManager::FileName, TypicalRecord().ToJson())) {
        state.SkipWithError("cannot write the save file");
        return;
    }
    PlayerDataManager::Load();
    for (auto _ : state) {
        PlayerDataManager::AddCoins(1);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(PlayerDataManager::SaveFile().ToJson().size()));
}
BENCHMARK(BM_AddCoinsWithSave)->Repetitions(9)->ReportAggregatesOnly(true);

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
