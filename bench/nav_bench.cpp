/*
 * Times the navigation mesh on a synthetic arena: a bake, one path query along its length, and a
 * frame of agents chasing a target. The three cases share the arena generator, and the path and
 * chase cases bake once before their loops so that the bake stays out of the measurement. Fixed
 * random seeds keep the obstacles and starting positions the same from run to run on one standard
 * library.
 */
#include "platform/nav/NavAgents.h"
#include "platform/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <random>
#include <vector>

namespace Fenwold {
namespace {

// An arena-sized stage: a 60 x 200 ground with towers and rocks scattered over it.
NavGeometry Arena() {
    NavGeometry geometry;
    geometry.AddPlane({60.0f, 200.0f}, glm::mat4(1.0f));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-25.0f, 25.0f);
    std::uniform_real_distribution<float> z(-95.0f, 95.0f);
    std::uniform_real_distribution<float> size(1.0f, 4.0f);
    std::uniform_real_distribution<float> turn(0.0f, 3.14159f);
    for (int i = 0; i < 40; ++i) {
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {x(rng), 1.0f, z(rng)});
        geometry.AddObstacle({size(rng), 2.0f, size(rng)}, glm::rotate(at, turn(rng), glm::vec3(0, 1, 0)));
    }
    return geometry;
}

void BM_BakeArena(benchmark::State& state) {
    const NavGeometry geometry = Arena();
    NavMesh surface;
    for (auto _ : state) {
        // One NavMesh is baked over and over, so the polygon count reported below is that of the
        // last bake.
        benchmark::DoNotOptimize(surface.Bake(geometry).ok);
    }
    state.counters["polygons"] = surface.PolygonCount();
}
BENCHMARK(BM_BakeArena)->Unit(benchmark::kMillisecond);

void BM_PathAcrossArena(benchmark::State& state) {
    NavMesh surface;
    surface.Bake(Arena());
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface.CalculatePath({-20, 0, -90}, {20, 0, 90}).corners.size());
    }
}
BENCHMARK(BM_PathAcrossArena)->Unit(benchmark::kMicrosecond);

// One frame of a fight: every agent re-plans toward a moving target (as each creature
// does every frame) and the crowd moves.
void BM_AgentsChasingFrame(benchmark::State& state) {
    NavMesh surface;
    surface.Bake(Arena());
    NavAgents agents(surface);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-25.0f, 25.0f);
    std::uniform_real_distribution<float> z(-40.0f, 40.0f);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(agents.Add({x(rng), 0.0f, z(rng)}));
    }
    glm::vec3 target{0.0f, 0.0f, -60.0f};
    for (auto _ : state) {
        // One sweep from -60 to just past 60 takes about 2400 frames at 0.05 a step, then the
        // target jumps back to -60.
        target.z = target.z > 60.0f ? -60.0f : target.z + 0.05f;
        for (const NavAgentId id : ids) {
            agents.SetDestination(id, target);
        }
        // Runs once after all destinations are set, so a measured iteration is N destination
        // changes plus one step of 1/60 s.
        agents.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AgentsChasingFrame)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Fenwold
