// `fenwold play --screenshot` under SDL's offscreen driver, as the README's pictures and the
// desktop tests run it: the peak resident memory of a run that draws 30 frames and of one
// that draws 1 200. Goal: flat, `growthMiB` (the difference) under 20. Each iteration is
// the two runs, one after the other, in fresh data folders.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The peak resident memory in MiB of one screenshot run drawing `frames` frames, or −1 when
// it could not run or failed.
double PeakMiB(int frames) {
    std::string folder = (fs::temp_directory_path() / "fenwold-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        return -1.0;
    }
    const std::string picture = folder + "/shot.png";
    const std::string count = std::to_string(frames);
    std::vector<std::string> args = {FENWOLD_BINARY, "play",     "--data-dir", folder,         "--size",
                                     "540x960",      "--frames", count,        "--screenshot", picture};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool ran = child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    fs::remove_all(folder);
    // ru_maxrss is in KiB on Linux.
    return ran ? double(usage.ru_maxrss) / 1024.0 : -1.0;
}

void BM_ScreenshotRunMemory(benchmark::State& state) {
    double shortRun = 0.0;
    double longRun = 0.0;
    for (auto _ : state) {
        shortRun = PeakMiB(30);
        longRun = PeakMiB(1200);
    }
    if (shortRun < 0.0 || longRun < 0.0) {
        state.SkipWithError("fenwold play --screenshot did not run (no offscreen OpenGL here?)");
        return;
    }
    state.counters["peak30MiB"] = shortRun;
    state.counters["peak1200MiB"] = longRun;
    state.counters["growthMiB"] = longRun - shortRun;
}

BENCHMARK(BM_ScreenshotRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
