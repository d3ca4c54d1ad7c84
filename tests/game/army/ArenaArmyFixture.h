#pragma once

// The real game scene on the shipped content, started into the first level with the
// tutorial passed (the cortege can fall), and with the stage's own spawn triggers switched
// off so that the only squads on the field are the ones a test places.

#include "game/arena/Arena.h"
#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/StageConfig.h"
#include "game/army/CreatureManager.h"
#include "game/content/ArenaBuilder.h"
#include "game/creatures/Creature.h"
#include "game/support/GameSceneFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Ray.h"

#include <functional>
#include <utility>
#include <vector>

namespace Fenwold::Testing {

class ArenaArmyFixture : public GameSceneFixture {
protected:
    // `board` is the lobby board the save holds (one kind per cell); none lays out the tier.
    void StartLevel(int armyCount = 5, int fakeLevelNumber = 1, std::vector<const CreatureData*> board = {}) {
        PlayerData earlier(fakeLevelNumber - 1, 0);
        earlier.tutorialPassed = true;
        earlier.armyCount = armyCount;
        earlier.playerArmy = std::move(board);
        WriteSave(earlier);
        Boot();
        creatures = container->Creatures();
        arena = container->Arena();
        ASSERT_NE(arena->StageCurrent(), nullptr);
        for (const Ref<SpawnpointEnemyActivator>& trigger :
             arena->StageCurrent()->SpawnpointsEnemyActivator()) {
            trigger->node().SetActive(false);
        }
        game->OnTapToPlay();
        ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::Move; }, 15.0));
        cortege = creatures->CortegeInGame();
        ASSERT_NE(cortege, nullptr);
    }

    // A squad of `count` creatures (3..5 on this level) at `position`, through the army's
    // own spawn: the seed is chosen so that the squad's draw gives that count.
    ParentEnemy& SpawnSquad(int count, glm::vec3 position) {
        std::uint32_t seed = 1;
        while (Random(seed).Range(3, 6) != count) {
            ++seed;
        }
        Random::SeedGlobal(seed);
        Node& point = scene->CreateRoot("Point");
        point.SetPosition(position);
        SpawnpointEnemy& spawnpoint = point.AddComponent<SpawnpointEnemy>();
        ParentEnemy* squad = creatures->SpawnArenaEnemyArmy(spawnpoint);
        EXPECT_NE(squad, nullptr);
        EXPECT_TRUE(spawnpoint.spawnedSquad == &squad->node());
        // Its contact volume takes part in physics from the next fixed step.
        Frames(1);
        return *squad;
    }

    // A player's tap straight down on the squad, through the physics tap path.
    bool TapSquad(const ParentEnemy& squad) {
        const std::optional<int> triggers = Layers::Global().Find(ArenaBuilder::TriggerLayer);
        const LayerMask mask = AllLayers & ~(triggers ? Layers::Bit(*triggers) : 0u);
        const glm::vec3 at = squad.node().position();
        return host->physics().Tap(Ray{at + glm::vec3(0.0f, 100.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)},
                                   mask);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FrameDt); i < n; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    std::vector<Creature*> Living(const ParentEnemy& squad) const {
        std::vector<Creature*> alive;
        for (const Ref<Creature>& c : squad.creatures) {
            if (c && c->IsAlive) {
                alive.push_back(c.Get());
            }
        }
        return alive;
    }

    // Far to the side of the road, on the arena's ground: a squad there takes a while to
    // reach the cortege.
    static constexpr glm::vec3 AsideOfTheRoad{-30.0f, 0.0f, 12.0f};

    CreatureManager* creatures = nullptr;
    Arena* arena = nullptr;
    Cortege* cortege = nullptr;
};

} // namespace Fenwold::Testing
