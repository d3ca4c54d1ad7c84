// The scene reload leaves nothing of the old scene behind: every count the runtime keeps
// (nodes, components, sequences, delayed calls, event handlers, colliders and bodies,
// navigation agents) is the same after one reload and after fifty, from the lobby and
// from an arena in the middle of a fight. And the navigation mesh is baked once per stage
// and process, when the arena needs it, not at each boot of the lobby.

#include "game/arena/Arena.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/GameHost.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/support/FreshProcess.h"
#include "platform/core/Console.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Ray.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Fenwold {
namespace {

class GameHostReload : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_TRUE(_process.Begin("reload", LocalClock::Parse("2026-12-01T10:00")));
        // Past the tutorial, so a fight runs as a player's does and the cortege can fall.
        PlayerData save(2, 0);
        save.tutorialPassed = true;
        ASSERT_TRUE(Storage::Write("save.json", save.ToJson()));
        content = GameHost::LoadContent(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(content.Ok());
        host = std::make_unique<GameHost>(content.config, content.layout, FrameDt);
        host->Boot();
    }
    void TearDown() override {
        host.reset();
        _process.End();
    }

    void Frames(int count) { host->RunFrames(count); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameDt + 0.5)); }
    // The reload at the end of one frame, and the next frame, in which the new scene starts.
    void Reload() {
        host->scene().RequestReload();
        Frames(2);
    }
    RuntimeCounts Counts() const { return host->runtime().Counts(); }
    ManagerContainer& Container() const { return *host->container(); }

    // From the lobby into the arena until units of the cortege fight the squads, with a
    // shell on its way to a tower; returns false when the level got nowhere near that.
    bool PlayIntoAFight() {
        Container().GameManager()->OnTapToPlay();
        for (int frame = 0; frame < 60 * 20 && GameManagerStatics::State != GameState::Move; ++frame) {
            Frames(1);
        }
        if (GameManagerStatics::State != GameState::Move) {
            return false;
        }
        Seconds(5.0);
        const std::optional<int> triggers = Layers::Global().Find(ArenaBuilder::TriggerLayer);
        const LayerMask mask = AllLayers & ~(triggers ? Layers::Bit(*triggers) : 0u);
        const auto tap = [&](const Node& target) {
            host->physics().Tap(
                Ray{target.position() + glm::vec3(0.0f, 100.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)}, mask);
            Frames(1);
        };
        for (int round = 0; round < 2; ++round) {
            for (const Ref<ParentEnemy>& squad : Container().Creatures()->EnemyParents()) {
                if (squad && !squad->IsDie()) {
                    tap(squad->node());
                }
            }
        }
        if (const StageConfig* stage = Container().Arena()->StageCurrent();
            stage && !stage->Towers().empty()) {
            if (const Tower* tower = stage->Towers().front().Get()) {
                tap(tower->node());
            }
        }
        Seconds(0.5);
        return !Container().Creatures()->GetPlayerCreatures().empty();
    }

    GameHost::Content content;
    std::unique_ptr<GameHost> host;

private:
    Testing::FreshProcess _process;
};

TEST_F(GameHostReload, FiftyLobbyReloadsHoldWhatOneDoes) {
    Reload();
    const RuntimeCounts first = Counts();
    EXPECT_GT(first.nodes, 0u);
    EXPECT_GT(first.colliders, 0u);
    EXPECT_GT(first.eventHandlers, 0u);
    for (int i = 1; i < 50; ++i) {
        Reload();
    }
    EXPECT_EQ(host->scene().reloadCount(), 50u);
    EXPECT_EQ(Counts(), first) << "after 1:  " << first.ToString() << "\nafter 50: " << Counts().ToString();
}

TEST_F(GameHostReload, ReloadsFromTheMiddleOfAFightLeaveNothingOfTheArena) {
    Reload();
    const RuntimeCounts lobby = Counts();
    ASSERT_TRUE(PlayIntoAFight());
    EXPECT_GT(Counts().crowdAgents, 0u) << "units and squads walk the arena";
    Reload();
    const RuntimeCounts first = Counts();
    EXPECT_EQ(first, lobby) << "the lobby as a reload from the lobby left it:\n"
                            << lobby.ToString() << "\n"
                            << first.ToString();
    for (int i = 1; i < 50; ++i) {
        ASSERT_TRUE(PlayIntoAFight()) << "fight " << i;
        Reload();
    }
    EXPECT_EQ(Counts(), first) << "after 1:  " << first.ToString() << "\nafter 50: " << Counts().ToString();
}

TEST_F(GameHostReload, TheStagesMeshIsBakedOnceAndLoadedWhenTheArenaFirstNeedsIt) {
    NavMeshCache& meshes = host->runtime().navMeshes();
    NavService& navigation = host->navigation();
    // The lobby only starts the bake, in the background; its surface waits for the arena.
    EXPECT_EQ(meshes.Bakes(), 1u);
    EXPECT_TRUE(navigation.bakePending());
    for (int i = 0; i < 3; ++i) {
        Reload();
    }
    EXPECT_EQ(meshes.Bakes(), 1u);
    EXPECT_EQ(meshes.Hits(), 0u);
    EXPECT_TRUE(navigation.bakePending());
    ASSERT_TRUE(PlayIntoAFight());
    EXPECT_FALSE(navigation.bakePending());
    const int polygons = navigation.surface().PolygonCount();
    EXPECT_GT(polygons, 0);
    Reload();
    ASSERT_TRUE(PlayIntoAFight());
    EXPECT_EQ(meshes.Bakes(), 1u) << "the same stage again: its surface comes from the cache";
    EXPECT_EQ(meshes.Hits(), 2u);
    EXPECT_EQ(navigation.surface().PolygonCount(), polygons);
}

} // namespace
} // namespace Fenwold
