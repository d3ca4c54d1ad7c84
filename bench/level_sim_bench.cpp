// A whole level played headless through the runner `fenwold sim` uses, from the lobby to
// its end, with the shipped scripts: content/win.sim (tapped to a win) and content/lose.sim
// (never tapped, the cortege destroyed). `realTimeX` is game seconds per wall-clock second
// at the default frame length; the goal is 1000 or more. Each is measured from a new data
// folder and from a new save beside the baked navigation a first start leaves.

#include "app/SimRunner.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/AnimationTextUI.h"
#include "platform/core/Console.h"
#include "platform/loop/Time.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

void ResetProcess() {
    PlayerDataManager::SetCreatureLookup(nullptr);
    PlayerDataManager::Reset();
    GameManagerStatics::Reset();
    AnimationTextUI::Reset();
    Time::Reset();
}

// navmesh.cache as a first run of the content leaves it beside the save, for the runs
// that start from a new save but not a new data folder.
const std::string& BakedNavigation() {
    static const std::string bytes = [] {
        std::string pattern = (fs::temp_directory_path() / "fenwold-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        ResetProcess();
        SimOptions options;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.dataDir = pattern;
        std::istringstream in("tap ReadyToPlayScreen.tapToPlay\nuntil Move max 60\nquit\n");
        std::ostringstream out;
        std::ostringstream err;
        Console::Capture quiet;
        SimRunner sim(options);
        if (sim.Boot(err) != 0 || sim.Run(in, out, err) != 0) {
            std::cerr << err.str();
            std::abort();
        }
        std::ifstream file(fs::path(pattern) / "navmesh.cache", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ResetProcess();
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        return kept;
    }();
    return bytes;
}

void BM_LevelHeadless(benchmark::State& state, const char* script, bool tutorialPassed, bool keptNavigation) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (fs::temp_directory_path() / "fenwold-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        const fs::path folder = pattern;
        if (tutorialPassed) {
            PlayerData save(0, 0);
            save.tutorialPassed = true;
            std::ofstream(folder / "save.json") << save.ToJson();
        }
        if (keptNavigation) {
            std::ofstream(folder / "navmesh.cache", std::ios::binary) << BakedNavigation();
        }
        ResetProcess();
        SimOptions options;
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.dataDir = folder;
        std::ifstream in(fs::path(FENWOLD_CONTENT_DIR) / script);
        std::ostringstream out;
        std::ostringstream err;
        Console::Capture quiet;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        SimRunner sim(options);
        int code = sim.Boot(err);
        if (code == 0) {
            code = sim.Run(in, out, err);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += Time::unscaledTime();

        state.PauseTiming();
        if (code != 0) {
            std::cerr << err.str();
            std::abort();
        }
        ResetProcess();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        state.ResumeTiming();
    }
    state.counters["gameSeconds"] = gameSeconds / double(state.iterations());
    state.counters["realTimeX"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
// A new data folder (the stage's navigation baked), and a new save beside the navigation a
// first start left (loaded from navmesh.cache).
BENCHMARK_CAPTURE(BM_LevelHeadless, win, "win.sim", false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelHeadless, lose, "lose.sim", true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelHeadless, win_keptNavigation, "win.sim", false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelHeadless, lose_keptNavigation, "lose.sim", true, true)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
