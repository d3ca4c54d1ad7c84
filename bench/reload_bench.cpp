// The scene reload as the end screens ask for it: the game scene on the shipped content
// and layout torn down and built again from the save, in one frame. 500 reloads in one
// process; each iteration is one reload frame. Goal: under 20 ms a reload, and resident
// memory flat over the reloads: `rss1MiB`, `rss100MiB`, `rss500MiB` after reload 1, 100
// and 500, read from /proc/self/statm. (The stage's navigation mesh bakes on a thread
// of its own after the boot; what that thread's allocator keeps shows by reload 100.)

#include "game/content/GameHost.h"
#include "game/data/PlayerData.h"
#include "platform/core/Console.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

constexpr int Reloads = 500;

// Resident memory of this process in MiB, or 0 when /proc cannot say.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0.0;
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A data folder with a save record `level` levels in, the tutorial passed.
fs::path DataFolder(int level) {
    std::string pattern = (fs::temp_directory_path() / "fenwold-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::abort();
    }
    PlayerData save(level, 0);
    save.tutorialPassed = true;
    std::ofstream(fs::path(pattern) / "save.json") << save.ToJson();
    return pattern;
}

void BM_Reload(benchmark::State& state) {
    const fs::path folder = DataFolder(int(state.range(0)));
    Console::Capture quiet;
    GameHost::StartProcess({});
    if (!Storage::SetDataFolder(folder)) {
        std::abort();
    }
    const GameHost::Content content = GameHost::LoadContent(FENWOLD_CONTENT_DIR);
    if (!content.Ok()) {
        std::cerr << content.errors.front() << "\n";
        std::abort();
    }
    double first = 0.0;
    double hundredth = 0.0;
    {
        GameHost host(content.config, content.layout);
        host.Boot();
        int done = 0;
        for (auto _ : state) {
            host.scene().RequestReload();
            host.RunFrames(1);
            ++done;
            if (done == 1) {
                first = ResidentMiB();
            } else if (done == 100) {
                hundredth = ResidentMiB();
            }
        }
        if (host.scene().reloadCount() != std::uint64_t(Reloads)) {
            std::abort();
        }
        state.counters["rss1MiB"] = first;
        state.counters["rss100MiB"] = hundredth;
        state.counters["rss500MiB"] = ResidentMiB();
    }
    GameHost::ResetProcess();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
// The first level (its stage is the tutorial's) and a later one on another arena.
BENCHMARK(BM_Reload)->ArgName("level")->Arg(0)->Arg(5)->Iterations(Reloads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
