// The navigation costs of a real arena stage (the shipped content): the bake the arena
// runs at start-up, one path query as every moving creature makes each frame, and the
// agents' update.

#include "game/arena/ArenaLevel.h"
#include "game/arena/ArenaNavSurface.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/ContentLoader.h"
#include "platform/nav/NavAgents.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace Fenwold {
namespace {

// The walkable geometry of one stage as the arena bakes it: the level's copy with only
// that stage's road kept.
struct Stage {
    std::shared_ptr<const ConfigMaster> config;
    const ArenaData* arena = nullptr;
    const StageData* stage = nullptr;
    NavGeometry geometry;
    NavBuildSettings settings;
};

Stage LoadStage(int arenaIndex, int stageIndex) {
    Stage out;
    ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
    if (!content.Ok()) {
        std::abort();
    }
    out.config = content.config;
    out.arena = &out.config->arenas.at(std::size_t(arenaIndex));
    out.stage = &out.arena->stages.at(std::size_t(stageIndex));
    Scene scene;
    ArenaBuilder::BuildShared(scene);
    Node& level = scene.Instantiate(ArenaBuilder::BuildLevel(scene, *out.arena));
    ArenaConfig& config = level.GetComponent<ArenaLevel>()->GetArenaConfig();
    for (int s = 0; s < static_cast<int>(config.StageConfigs().size()); ++s) {
        config.StageConfigs()[std::size_t(s)].RoadGO()->SetActive(s == stageIndex);
    }
    const ArenaNavSurface& surface = *level.GetComponent<ArenaNavSurface>();
    out.geometry = surface.Collect();
    out.settings = surface.settings;
    return out;
}

// The longest stage of the shipped content (arena 0, stage 2: five segments, three towers).
const Stage& LongStage() {
    static const Stage stage = LoadStage(0, 2);
    return stage;
}

void BM_BakeArenaStage(benchmark::State& state) {
    const Stage& stage = LongStage();
    NavMesh surface;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface.Bake(stage.geometry, stage.settings).ok);
    }
    state.counters["polygons"] = surface.PolygonCount();
    state.counters["triangles"] = double(stage.geometry.TriangleCount());
}
BENCHMARK(BM_BakeArenaStage)->Unit(benchmark::kMillisecond);

// A squad's path from its spawn point to the cortege's start, and the cortege's whole road.
void BM_PathSpawnToCortege(benchmark::State& state) {
    const Stage& stage = LongStage();
    NavMesh surface;
    surface.Bake(stage.geometry, stage.settings);
    const glm::vec3 from = stage.stage->spawnTriggers.back().points.front().position;
    const glm::vec3 to = stage.stage->cortegeSpawn;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface.CalculatePath(from, to).corners.size());
    }
}
BENCHMARK(BM_PathSpawnToCortege)->Unit(benchmark::kMicrosecond);

void BM_PathAlongTheRoad(benchmark::State& state) {
    const Stage& stage = LongStage();
    NavMesh surface;
    surface.Bake(stage.geometry, stage.settings);
    const glm::vec3 from = stage.stage->road.front().p0;
    const glm::vec3 to = stage.stage->road.back().p3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface.CalculatePath(from, to).corners.size());
    }
}
BENCHMARK(BM_PathAlongTheRoad)->Unit(benchmark::kMicrosecond);

// One frame of N creatures chasing a moving cortege: each plans a new path to it (as the
// creature behaviours do every frame), then the agents move.
void BM_AgentsChaseOnTheStage(benchmark::State& state) {
    const Stage& stage = LongStage();
    NavMesh surface;
    surface.Bake(stage.geometry, stage.settings);
    NavAgents agents(surface);
    std::vector<NavAgentId> ids;
    const std::vector<RoadSegment>& road = stage.stage->road;
    for (int i = 0; i < state.range(0); ++i) {
        const RoadSegment& segment = road[std::size_t(i) % road.size()];
        ids.push_back(agents.Add(segment.p3 + glm::vec3(float(i % 5) - 2.0f, 0.0f, float(i % 3)), {}));
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 0.002f;
        const RoadSegment& segment = road[road.size() / 2];
        const float u = 1.0f - t;
        const glm::vec3 cortege = u * u * u * segment.p0 + 3.0f * u * u * t * segment.p1 +
                                  3.0f * u * t * t * segment.p2 + t * t * t * segment.p3;
        for (const NavAgentId id : ids) {
            agents.SetDestination(id, cortege);
        }
        agents.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AgentsChaseOnTheStage)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Fenwold
