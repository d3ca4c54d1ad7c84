/*
 * Times steps and queries of a physics world filled with moving capsules and a grid of cells
 * without bodies. Populate builds that world before timing starts, and the cases differ in what
 * their loops run: a step with a contact listener, a ray, a sphere overlap, or a step with heaps
 * of extra triggers. The stepping cases carry on from the state the previous iteration left.
 */
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <random>

namespace Fenwold {
namespace {

// An arena-sized crowd: creatures (capsules with bodies) walking among a few trigger
// volumes and a board of cells.
void Populate(PhysicsWorld& world, int creatures, std::mt19937& rng) {
    std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    for (int i = 0; i < creatures; ++i) {
        ColliderDesc desc;
        desc.shape = ColliderShape::Capsule(0.4f, 1.8f, {0, 0.9f, 0});
        desc.transform.position = {spread(rng), 0, spread(rng)};
        // Indices 0, 4, 8 and so on are triggers: 25 of 100 creatures, 125 of 500.
        desc.isTrigger = i % 4 == 0;
        const ColliderId id = world.Create(desc);
        world.SetBody(id, {.velocity = {speed(rng), 0, speed(rng)}});
    }
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            ColliderDesc cell;
            cell.shape = ColliderShape::Box({0.5f, 0.05f, 0.5f});
            cell.transform.position = {x - 5.0f, 0, z - 5.0f};
            // Layer 1 is what the ray case masks for with Layers::Bit(1); creatures keep the
            // descriptor's default layer.
            cell.layer = 1;
            world.Create(cell);
        }
    }
}

void BM_StepWithContacts(benchmark::State& state) {
    PhysicsWorld world;
    std::mt19937 rng(1);
    Populate(world, static_cast<int>(state.range(0)), rng);
    std::int64_t reports = 0;
    // Counts over the whole run; kAvgIterations below divides by the iterations to give reports
    // per step.
    world.OnTriggerContact.Add([&](const TriggerContact&) { ++reports; });
    for (auto _ : state) {
        world.Step(0.02f);
    }
    state.counters["reports/step"] =
        benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithContacts)->Arg(100)->Arg(500);

void BM_RaycastAtGrid(benchmark::State& state) {
    PhysicsWorld world;
    std::mt19937 rng(2);
    Populate(world, 500, rng);
    std::uniform_real_distribution<float> aim(-6.0f, 6.0f);
    for (auto _ : state) {
        // Aim reaches 6 either way while cell centres run from -5 to 4, so some rays pass outside
        // the board. The farthest target is about 29.6 units from the eye, inside the limit of
        // 100.
        const glm::vec3 target(aim(rng), 0, aim(rng));
        const glm::vec3 eye(0, 20, -15);
        benchmark::DoNotOptimize(world.Raycast(eye, target - eye, 100.0f, Layers::Bit(1)));
    }
}
BENCHMARK(BM_RaycastAtGrid);

void BM_OverlapSphere(benchmark::State& state) {
    PhysicsWorld world;
    std::mt19937 rng(3);
    Populate(world, 500, rng);
    std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.OverlapSphere({spread(rng), 0, spread(rng)}, 5.0f));
    }
}
BENCHMARK(BM_OverlapSphere);

// A stage's pick-ups repeated into heaps on two spots (unheard triggers: nothing on their
// nodes listens), with the creatures walking through them. The heaps' pairs among
// themselves would grow as the square of the pick-ups.
void BM_StepWithPickUpHeaps(benchmark::State& state) {
    PhysicsWorld world;
    std::mt19937 rng(4);
    Populate(world, 100, rng);
    for (int i = 0; i < state.range(0); ++i) {
        ColliderDesc boost;
        boost.shape = ColliderShape::Sphere(1.0f);
        // Even indices go to the first spot and odd ones to the second, so 2000 pick-ups make two
        // heaps of 1000, with 499500 possible pairs in each.
        boost.transform.position = i % 2 == 0 ? glm::vec3(-6.2f, 0, 31.2f) : glm::vec3(6.1f, 0, 56.7f);
        boost.isTrigger = true;
        boost.heard = false;
        world.Create(boost);
    }
    for (auto _ : state) {
        world.Step(0.02f);
    }
}
BENCHMARK(BM_StepWithPickUpHeaps)->Arg(50)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Fenwold
