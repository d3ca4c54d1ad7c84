// The lobby in the real game scene: the board's creatures show from the lobby's first
// frames, and once a level starts nothing of the lobby (board, ground, cortege stand) is
// drawn over the arena, whose first stage begins where they stand.

#include "game/arena/Cortege.h"
#include "game/arena/PreparationGame.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/creatures/Creature.h"
#include "game/support/GameSceneFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace Fenwold {
namespace {

class LobbyScenery : public Testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        PlayerData earlier(0, 0);
        earlier.tutorialPassed = true;
        WriteSave(earlier);
        Boot();
        Frames(2);
    }

    // The renderers a front end would draw under `node`.
    static std::vector<const Renderer*> LiveRenderers(const Node& node) {
        std::vector<const Renderer*> live;
        Collect(node, live);
        return live;
    }
    static void Collect(const Node& node, std::vector<const Renderer*>& live) {
        if (!node.activeInHierarchy()) {
            return;
        }
        for (const auto& component : node.components()) {
            if (const auto* renderer = dynamic_cast<const Renderer*>(component.get());
                renderer && renderer->enabled()) {
                live.push_back(renderer);
            }
        }
        for (const auto& child : node.children()) {
            Collect(*child, live);
        }
    }

    std::vector<Creature*> BoardCreatures() const {
        std::vector<Creature*> found;
        for (const Ref<Cell>& cell : container->Creatures()->GetPlayerCells()) {
            if (Creature* creature = cell ? cell->AssignedCreature() : nullptr) {
                found.push_back(creature);
            }
        }
        return found;
    }
    // The lobby's own scenery, found from a board cell (cell, board, lobby).
    const Node& LobbyRoot() const {
        const Cell* cell = container->Creatures()->GetPlayerCells().front().Get();
        return *cell->node().parent()->parent();
    }
    const Node& Stand() const { return container->PreparationGame()->GetCortege()->node(); }
};

// A dissolve cut-off of 1 draws nothing: the board's creatures were invisible in the
// lobby's first seconds while a fade-in ran on them.
TEST_F(LobbyScenery, BoardCreaturesShowAtOnceWithoutAFadeIn) {
    const std::vector<Creature*> creatures = BoardCreatures();
    ASSERT_FALSE(creatures.empty()) << "a new player's board holds creatures";
    const int cutoff = Material::PropertyToID("_cutoff");
    for (const Creature* creature : creatures) {
        const std::vector<const Renderer*> live = LiveRenderers(creature->node());
        ASSERT_FALSE(live.empty());
        for (const Renderer* renderer : live) {
            for (const auto& material : renderer->sharedMaterials()) {
                ASSERT_NE(material, nullptr);
                EXPECT_FALSE(material->HasProperty(cutoff) && material->GetFloat(cutoff) > 0.0f)
                    << renderer->meshName << " wears " << material->name;
            }
        }
    }
}

TEST_F(LobbyScenery, NoLobbyRendererIsLiveOnceTheLevelStarts) {
    ASSERT_NE(container->PreparationGame(), nullptr);
    ASSERT_NE(container->PreparationGame()->GetCortege(), nullptr);
    EXPECT_FALSE(LiveRenderers(LobbyRoot()).empty()) << "the lobby shows its board and ground";
    EXPECT_FALSE(LiveRenderers(Stand()).empty()) << "the lobby shows its cortege";

    game->OnTapToPlay();
    for (int i = 0; i < 60 * 30 && GameManager::State != GameState::Move; ++i) {
        Frames(1);
    }
    ASSERT_EQ(GameManager::State, GameState::Move);
    EXPECT_TRUE(LiveRenderers(LobbyRoot()).empty());
    EXPECT_TRUE(LiveRenderers(Stand()).empty());
    // The board stays what the game reads; only its drawing stopped.
    EXPECT_TRUE(LobbyRoot().activeInHierarchy());
}

} // namespace
} // namespace Fenwold
