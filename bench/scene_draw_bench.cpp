// One frame of the 3D scene drawn by the desktop game's renderer on Mesa's software
// rasteriser (what CI and a machine without a graphics card have): the shipped arena mid-
// fight, at a phone-sized window and at the full 1080 × 1920. glFinish ends each frame, so
// the time is the drawing's, not just the queueing. Goal: the small window under 16 ms
// (60 frames a second) on two cores.

#include "game/content/GameHost.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "platform/desktop/scene3d/OffscreenGl.h"
#include "platform/desktop/scene3d/SceneRenderer.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Fenwold {
namespace {

void DrawArena(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string folder = (std::filesystem::temp_directory_path() / "fenwold-scene-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()) || !Storage::SetDataFolder(folder)) {
        state.SkipWithError("no data folder");
        return;
    }
    GameHost::Content content = GameHost::LoadContent(FENWOLD_CONTENT_DIR);
    if (!content.Ok()) {
        state.SkipWithError("content did not load");
        return;
    }
    GameHost::StartProcess({});
    {
        auto host = std::make_unique<GameHost>(content.config, content.layout);
        host->Boot();
        host->container()->GameManager()->OnTapToPlay();
        // The intro, then the first squads on the road.
        host->RunFrames(1200);
        OffscreenGl gl;
        SceneRenderer renderer;
        std::string error;
        if (!gl.Create(width, height, error) || !renderer.Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (auto _ : state) {
            renderer.Draw(host->scene(), width, height);
            glFinish();
        }
        state.counters["drawCalls"] = double(renderer.lastFrame().drawCalls);
        state.counters["models"] = double(renderer.lastFrame().instances);
    }
    GameHost::ResetProcess();
    std::filesystem::remove_all(folder);
}
BENCHMARK(DrawArena)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
