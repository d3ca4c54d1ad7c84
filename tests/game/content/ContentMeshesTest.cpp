/*
 * Checks that the content has a mesh to draw and that a road and a tower model are built as the
 * game needs them. Each test calls Boot() first, because the scene, its templates and the config
 * it reads are used right after. The first test walks node trees and resolves a mesh for each
 * renderer, the second compares a road's mesh with the strip computed from the same stage data,
 * and the third plays into an arena and fells a tower over simulated time.
 */
#include "game/content/ContentMeshes.h"
#include "game/arena/Arena.h"
#include "game/arena/CortegeTemplates.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerFall.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/LobbyBuilder.h"
#include "game/content/SquadTemplates.h"
#include "game/flow/GameManager.h"
#include "game/support/GameSceneFixture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <set>

using namespace Fenwold;
using Fenwold::Testing::GameSceneFixture;

namespace {

class ContentMeshesTest : public GameSceneFixture {};

// A renderer whose mesh name has no shape is invisible in the desktop game: every renderer
// of the scene, live or hidden, and of every template the content makes, must have one.
TEST_F(ContentMeshesTest, EveryRendererOfTheSceneAndItsTemplatesHasAShape) {
    Boot();
    std::vector<const Node*> trees;
    for (const auto& root : scene->roots()) {
        trees.push_back(root.get());
    }
    // Template names come from three places: fixed names in code, one per arena, and a skin and a
    // projectile per creature kind. Kinds that share a skin add the same tree twice, which raises
    // the renderer count but not the set of missing names.
    std::vector<std::string> templates = {config->cortege.CortegeVisual,
                                          std::string(CortegeTemplates::ShellTemplate),
                                          std::string(ArenaBuilder::SlaveTemplate),
                                          std::string(ArenaBuilder::BoxTemplate),
                                          std::string(ArenaBuilder::RepairKitTemplate),
                                          std::string(SquadTemplates::EnemySquadTemplate),
                                          std::string(LobbyBuilder::PterodactylTemplate)};
    for (const ArenaData& arena : config->arenas) {
        templates.push_back("Arenas/" + arena.name);
    }
    for (const CreatureData* kind : config->CreatureKinds()) {
        templates.push_back(kind->skin);
        templates.push_back(kind->projectile);
    }
    for (const std::string& name : templates) {
        const Node* tree = scene->GetTemplate(name);
        // Stops the test here, since a null tree would be dereferenced in the walk below.
        ASSERT_NE(tree, nullptr) << name;
        trees.push_back(tree);
    }
    std::set<std::string> missing;
    std::size_t renderers = 0;
    for (const Node* tree : trees) {
        for (const Renderer* r : tree->GetComponentsInChildren<Renderer>(true)) {
            ++renderers;
            const MeshFilter* own = r->node().GetComponent<MeshFilter>();
            // A mesh set on the node's own filter wins; the shared library is asked by name only
            // when there is none. Both ways count as having a shape.
            const std::shared_ptr<const Mesh> mesh =
                own && own->mesh ? own->mesh : MeshLibrary::Global().Find(r->meshName);
            if (!mesh || !mesh->IsValid() || mesh->triangleCount() == 0) {
                missing.insert(r->meshName + " on " + r->node().name());
            }
        }
    }
    // Guards against an empty pass: with no renderers found, nothing could be missing either.
    EXPECT_GT(renderers, 50u);
    // The message is evaluated only on failure, so begin() is not dereferenced on an empty set.
    // The set is sorted, so "first" means first by name.
    EXPECT_TRUE(missing.empty()) << "first without a shape: " << *missing.begin();
}

TEST_F(ContentMeshesTest, TheRoadMeshCoversTheRoadStripAndStandsOnTheGround) {
    Boot();
    const ArenaData& arena = config->arenas.front();
    const Node* level = scene->GetTemplate("Arenas/" + arena.name);
    ASSERT_NE(level, nullptr);
    const Node* road = level->Find("Stage 0/Road");
    ASSERT_NE(road, nullptr);
    const MeshFilter* filter = road->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh, nullptr);
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    ArenaBuilder::RoadStrip(arena.stages.front().road, arena.stages.front().roadWidth, vertices, indices);
    // Must be fatal: the loop below indexes both vertex lists with the same i.
    ASSERT_EQ(filter->mesh->vertexCount(), vertices.size());
    EXPECT_EQ(filter->mesh->indices.size(), indices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The difference is signed, so the mesh has to lie above the strip by RoadLift, not below
        // it. The lift may not shift x, which the next check holds.
        EXPECT_NEAR(filter->mesh->positions[i].y - vertices[i].y, ContentMeshes::RoadLift, 1e-5f);
        EXPECT_NEAR(filter->mesh->positions[i].x, vertices[i].x, 1e-5f);
    }
}

TEST_F(ContentMeshesTest, AFallenTowerTipsItsModelOverAndTheTowerStaysPut) {
    Boot();
    game->StartGame();
    Frames(1);
    const StageConfig* stage = container->Arena()->StageCurrent();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->Towers().empty());
    Tower* tower = stage->Towers().front().Get();
    ASSERT_NE(tower, nullptr);
    TowerFall* fall = tower->node().GetComponent<TowerFall>();
    ASSERT_NE(fall, nullptr);
    Node* model = fall->_model.Get();
    ASSERT_NE(model, nullptr);
    // Copies taken before the damage, so the last two checks compare against the tower's pose
    // while it stood.
    const glm::quat standing = tower->node().rotation();
    const glm::vec3 place = tower->node().position();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(fall->progress(), 0.0f) << "a standing tower stands";
    // 1 << 30 is 1073741824, a very large hit that still fits a 32-bit int; one more shift would
    // not.
    tower->TakeDamage(1 << 30);
    ASSERT_TRUE(tower->Fallen());
    // Half the fall time should give a progress near 0.5; the bounds 0.3 and 0.7 leave room for
    // frame steps. The next wait brings the total to 1.5 fall times, where progress must rest at
    // exactly 1.
    Seconds(TowerFall::Seconds * 0.5);
    EXPECT_GT(fall->progress(), 0.3f);
    EXPECT_LT(fall->progress(), 0.7f);
    Seconds(TowerFall::Seconds);
    EXPECT_FLOAT_EQ(fall->progress(), 1.0f);
    // Turning the unit up vector by the model's rotation leaves the cosine of the tilt in y,
    // whichever way the model tips. A model lying flat gives y = 0 and so 90 degrees.
    const glm::vec3 up = model->localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::degrees(std::acos(up.y)), TowerFall::Degrees, 0.5f) << "down, and no further";
    EXPECT_EQ(tower->node().position(), place);
    EXPECT_EQ(tower->node().rotation(), standing);
}

} // namespace
