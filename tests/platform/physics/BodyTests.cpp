#include "PhysicsTestUtil.h"

#include <gtest/gtest.h>
#include <vector>

namespace Fenwold {
namespace {

using PhysicsBodies = PhysicsWorldTest;

TEST_F(PhysicsBodies, StepMovesVelocityBodiesButNotKinematicOnesOrPlainColliders) {
    const ColliderId moving = world.Create(At(ColliderShape::Sphere(0.5f), {0, 0, 0}));
    const ColliderId kinematic = world.Create(At(ColliderShape::Sphere(0.5f), {0, 5, 0}));
    const ColliderId plain = world.Create(At(ColliderShape::Sphere(0.5f), {0, 10, 0}));
    world.SetBody(moving, {.velocity = {2, 0, -1}});
    world.SetBody(kinematic, {.isKinematic = true, .velocity = {2, 0, 0}, .useGravity = true});

    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
    }
    const glm::vec3 p = world.Transform(moving).position;
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f) << "gravity is off by default";
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    EXPECT_EQ(world.Transform(kinematic).position, glm::vec3(0, 5, 0));
    EXPECT_EQ(world.Transform(plain).position, glm::vec3(0, 10, 0));
    // Queries see the moved body.
    EXPECT_EQ(world.Raycast({2, 10, -1}, {0, -1, 0}, 20)->collider, moving);

    // A kinematic body that stops being kinematic moves by the velocity it kept.
    world.SetKinematic(kinematic, false);
    world.SetUseGravity(kinematic, false);
    world.Step(0.5f);
    EXPECT_EQ(world.Transform(kinematic).position, glm::vec3(1, 5, 0));
}

TEST_F(PhysicsBodies, GravityAcceleratesOnlyBodiesThatUseIt) {
    const ColliderId falling = world.Create(At(ColliderShape::Box({1, 1, 1}), {0, 100, 0}));
    world.SetBody(falling, {.useGravity = true});
    // Semi-implicit Euler: after n steps of dt, v = -g n dt and y drops g dt^2 n(n+1)/2.
    const int n = 10;
    const float dt = 0.1f;
    for (int i = 0; i < n; ++i) {
        world.Step(dt);
    }
    EXPECT_NEAR(world.Body(falling)->velocity.y, -9.81f * n * dt, 1e-4f);
    EXPECT_NEAR(world.Transform(falling).position.y, 100.0f - 9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);

    world.RemoveBody(falling);
    EXPECT_FALSE(world.Body(falling).has_value());
    const float y = world.Transform(falling).position.y;
    world.Step(dt);
    EXPECT_EQ(world.Transform(falling).position.y, y);
}

TEST_F(PhysicsBodies, ABodyFlyingThroughATriggerEntersStaysAndLeaves) {
    // A shell flying at 10 units per second through a tower's trigger, 0.02 s steps.
    const ColliderId tower = world.Create(At(ColliderShape::Box({0.5f, 2, 0.5f}), {1, 0, 0}, true));
    const ColliderId shell = world.Create(At(ColliderShape::Sphere(0.1f), {0, 0, 0}));
    world.SetBody(shell, {.velocity = {10, 0, 0}});
    std::vector<ContactPhase> phases;
    world.OnTriggerContact.Add([&](const TriggerContact& c) {
        EXPECT_EQ(c.first, tower);
        EXPECT_EQ(c.second, shell);
        phases.push_back(c.phase);
    });
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02f);
    }
    // Overlap while 0.4 <= x <= 1.6: from step 2 (x = 0.4) to step 8 (x = 1.6, touching, or
    // just past it: either way the exit comes at step 8 or 9).
    ASSERT_GE(phases.size(), 7u);
    EXPECT_EQ(phases.front(), ContactPhase::Enter);
    EXPECT_EQ(phases.back(), ContactPhase::Exit);
    for (std::size_t i = 1; i + 1 < phases.size(); ++i) {
        EXPECT_EQ(phases[i], ContactPhase::Stay) << i;
    }
}

} // namespace
} // namespace Fenwold
