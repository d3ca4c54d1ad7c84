/*
 * Builds the arenas from the game's own content and checks for each listed stage that it can be
 * played: places lie on the navigation mesh, walks have complete paths, taps reach their targets
 * and trigger volumes straddle the road. The fixture loads the content and builds a level for
 * every arena; the test then saves the wanted place, wakes an Arena and compares what it built
 * with the stage's data. The save and the list of levels must be in place before the Arena's node
 * goes active, because waking uses both.
 */
#include "game/arena/Arena.h"
#include "game/arena/ArenaFixture.h"
#include "game/arena/BoostArena.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/content/ContentLoader.h"
#include "game/data/ArenaData.h"
#include "tests/platform/support/CaseNames.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <ostream>
#include <string>

namespace Fenwold::Testing {
namespace {

struct StageCase {
    int arena;
    int stage;
};

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << "arena " << c.arena << " stage " << c.stage;
}

// Every shipped stage, built and baked as the arena does it at start-up: whatever the
// designers placed must stand on the navigation mesh, and the walks the game makes must
// be complete paths.
class ArenaContentTest : public ArenaFixture, public ::testing::WithParamInterface<StageCase> {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        // A fatal failure in SetUp keeps the test body from running, so the body can use
        // content.config without a check of its own.
        ASSERT_TRUE(content.Ok());
        // Levels are added in content order, so a saved arena index picks the matching entry.
        for (const ArenaData& data : content.config->arenas) {
            levels.emplace_back(ArenaBuilder::BuildLevel(scene, data).GetComponent<ArenaLevel>());
        }
    }

    // Half a unit of slack lets a place lie slightly off the mesh, for instance in height.
    bool OnMesh(glm::vec3 point) { return navigation.surface().SamplePosition(point, 0.5f).has_value(); }
    NavPathStatus Walk(glm::vec3 from, glm::vec3 to) {
        return navigation.surface().CalculatePath(from, to).status;
    }

    ContentLoader::Result content;
    std::vector<Ref<ArenaLevel>> levels;
};

TEST_P(ArenaContentTest, EveryPlaceOfTheStageIsOnTheMeshAndReachable) {
    const StageCase c = GetParam();
    // The arena index is checked first; only if it is valid does the second half index the list
    // with it.
    if (c.arena >= static_cast<int>(content.config->arenas.size()) ||
        c.stage >= static_cast<int>(content.config->arenas[std::size_t(c.arena)].stages.size())) {
        GTEST_SKIP() << "no such stage in the shipped content";
    }
    PlayerData data(0, 0);
    data.arenaCurrent = c.arena;
    data.stageCurrent = c.stage;
    ASSERT_TRUE(Storage::Write("save.json", data.ToJson()));
    // The arena builds its level when it awakes, as the scene goes live.
    Node& root = scene.CreateRoot("Arena");
    // Kept inactive while it is put together: on an active node the Arena would awake as it is
    // added, before it has its levels.
    root.SetActive(false);
    auto& arena = root.AddComponent<Arena>();
    arena._arenaLevels = levels;
    root.SetActive(true);
    ASSERT_NE(arena.StageCurrent(), nullptr);
    ASSERT_TRUE(navigation.surface().IsBaked());

    const StageData& stage = *arena.StageCurrentData();
    const glm::vec3 start = stage.cortegeSpawn;
    EXPECT_TRUE(OnMesh(start));
    for (const RoadSegment& segment : stage.road) {
        // Samples the cubic Bezier segment about every twentieth of its parameter. At t = 0 the
        // weights give p0; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const float u = 1.0f - t;
            const glm::vec3 point = u * u * u * segment.p0 + 3.0f * u * u * t * segment.p1 +
                                    3.0f * u * t * t * segment.p2 + t * t * t * segment.p3;
            EXPECT_TRUE(OnMesh(point)) << "road at " << point.x << ", " << point.z;
        }
    }
    for (const StageData::Tower& tower : stage.towers) {
        EXPECT_TRUE(OnMesh(tower.position));
        for (const glm::vec3& place : tower.finish) {
            EXPECT_EQ(Walk(tower.position, place), NavPathStatus::Complete) << place.x << ", " << place.z;
        }
    }
    for (const StageData::SpawnTrigger& trigger : stage.spawnTriggers) {
        for (const StageData::SpawnPoint& point : trigger.points) {
            EXPECT_EQ(Walk(point.position, start), NavPathStatus::Complete)
                << point.position.x << ", " << point.position.z;
        }
    }
    for (const StageData::Boost& boost : stage.boosts) {
        EXPECT_EQ(Walk(start, boost.position), NavPathStatus::Complete)
            << boost.position.x << ", " << boost.position.z;
    }
    // A tap from above reaches every tower and pick-up: no trigger volume is in the way.
    const std::optional<int> triggers = Layers::Global().Find(ArenaBuilder::TriggerLayer);
    ASSERT_TRUE(triggers.has_value());
    // Clears just the trigger layer's bit, so the ray can still be stopped by anything else that
    // covers a target.
    const LayerMask taps = AllLayers & ~Layers::Bit(*triggers);
    std::vector<const Node*> targets;
    for (const Ref<Tower>& tower : arena.StageCurrent()->Towers()) {
        targets.push_back(&tower->node());
    }
    for (const BoostArena* boost : arena.SpawnBoosts()) {
        targets.push_back(&boost->node());
    }
    // A tower or pick-up that was never built would simply be absent from the list, and the loop
    // below would pass without it.
    EXPECT_EQ(targets.size(), stage.towers.size() + stage.boosts.size());
    for (const Node* target : targets) {
        // Starts 100 above the target and reaches 100 below it. The first collider met must belong
        // to the target's own node, compared by address.
        const auto hit =
            physics.Raycast(Ray{target->position() + glm::vec3(0, 100, 0), {0, -1, 0}}, 200.0f, taps);
        ASSERT_TRUE(hit.has_value()) << target->name();
        EXPECT_EQ(&hit->collider->node(), target)
            << target->name() << " is covered by " << hit->collider->node().name();
    }

    // Every trigger volume lies across the road, around the road's point at its place.
    physics.SyncTransforms();
    const auto& activators = arena.StageCurrent()->SpawnpointsEnemyActivator();
    // The loop pairs volumes and data by index, so the counts must agree first.
    ASSERT_EQ(activators.size(), stage.spawnTriggers.size());
    for (std::size_t i = 0; i < activators.size(); ++i) {
        const StageData::SpawnTrigger& trigger = stage.spawnTriggers[i];
        const RoadSegment& s = stage.road[std::size_t(trigger.segment)];
        const float t = trigger.t;
        const float u = 1.0f - t;
        const glm::vec3 road =
            u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
        const Collider* volume = activators[i]->node().GetComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        const auto bounds = volume->bounds();
        ASSERT_TRUE(bounds.has_value());
        // Centred on the road: half the width either way, at least half the depth.
        EXPECT_LT(glm::distance(0.5f * (bounds->first + bounds->second) * glm::vec3(1, 0, 1),
                                road * glm::vec3(1, 0, 1)),
                  0.01f);
        const glm::vec3 extent = bounds->second - bounds->first;
        // The bounds are aligned to the axes while the volume turns with the road. At 45 degrees a
        // thin volume of width w measures about 0.707w along both axes, the smallest the longer
        // side can get, hence the factor 0.7.
        EXPECT_GE(std::max(extent.x, extent.z), 0.7f * trigger.width);
    }
}

// A stage added to the content is tested only once it has a case here; a case the content lacks is
// skipped.
INSTANTIATE_TEST_SUITE_P(Shipped, ArenaContentTest,
                         ::testing::Values(StageCase{0, 0}, StageCase{0, 1}, StageCase{0, 2}, StageCase{1, 0},
                                           StageCase{1, 1}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the result reads like Arena0Stage1.
                             return "Arena" + std::to_string(info.param.arena) + "Stage" +
                                    std::to_string(info.param.stage);
                         });

} // namespace
} // namespace Fenwold::Testing
