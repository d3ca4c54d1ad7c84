// A whole level played headless through the runner `fenwold sim` uses, from the lobby to
// its end, with the shipped scripts: content/win.sim (tapped to a win) and content/lose.sim
// (never tapped, the cortege destroyed). `realTimeX` is game seconds per wall-clock second
// at the default frame length; the goal is 1000 or more.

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
#include <sstream>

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

void BM_LevelHeadless(benchmark::State& state, const char* script, bool tutorialPassed) {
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
BENCHMARK_CAPTURE(BM_LevelHeadless, win, "win.sim", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelHeadless, lose, "lose.sim", true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
