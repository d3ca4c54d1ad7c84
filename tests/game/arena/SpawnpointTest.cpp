/*
 * Checks that a spawn trigger fires once, and only for the cortege. MakeTrigger builds the volume
 * with its spawn points and records each OnActivate in firings. The tests then place real template
 * bodies outside it and move them in and out with MoveTo, which runs a frame so that physics can
 * report the contact.
 */
#include "game/arena/ArenaFixture.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/content/ContentLoader.h"
#include "game/content/CreatureTemplates.h"
#include "game/creatures/Creature.h"

#include <vector>

namespace Fenwold::Testing {
namespace {

// A trigger volume across a road at the origin (as the arena builder makes one), with real
// bodies driven into it.
class SpawnTriggerTest : public ArenaFixture {
protected:
    void SetUp() override {
        // The base class sets up the scene first; the templates below are built into it from the
        // loaded content.
        ArenaFixture::SetUp();
        content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(content.Ok());
        CortegeTemplates::Build(scene, content.config->cortege);
        CreatureTemplates::Build(scene, *content.config);
    }

    SpawnpointEnemyActivator& MakeTrigger(int points) {
        Node& root = scene.CreateRoot("Spawn trigger");
        // The box is centred two units up, so it stands on the ground: x from −10 to 10, y from 0
        // to 4, z from −1 to 1.
        root.AddComponent<BoxCollider>(glm::vec3(20.0f, 4.0f, 2.0f), glm::vec3(0.0f, 2.0f, 0.0f))
            .SetTrigger(true);
        auto& activator = root.AddComponent<SpawnpointEnemyActivator>();
        for (int i = 0; i < points; ++i) {
            Node& point = scene.CreateRoot("Point");
            // The points lie at z = 15, well behind the volume, four units apart.
            point.SetPosition({float(i) * 4.0f, 0.0f, 15.0f});
            activator._spawnpointsEnemy.emplace_back(&point.AddComponent<SpawnpointEnemy>());
        }
        activator.OnActivate.Add(
            [this](const std::vector<Ref<SpawnpointEnemy>>& fired) { firings.push_back(fired); });
        return activator;
    }
    Node& Make(std::string_view templateName, glm::vec3 at) {
        return scene.Instantiate(*scene.GetTemplate(templateName), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Puts the node at `at` and lets a fixed step report its contacts.
    void MoveTo(Node& node, glm::vec3 at) {
        node.SetPosition(at);
        Frames(1);
    }

    ContentLoader::Result content;
    // One entry for each firing, so its size is the number of firings, even when a list is empty.
    std::vector<std::vector<Ref<SpawnpointEnemy>>> firings;
};

TEST_F(SpawnTriggerTest, FiresOnceWithItsPointsWhenTheCortegeDrivesInTwice) {
    SpawnpointEnemyActivator& trigger = MakeTrigger(2);
    // Starts at z = −10, clear of the volume, so that the later move is a real entry.
    Node& cortege = Make(content.config->cortege.CortegeVisual, {0, 0, -10});
    Frames(1);
    EXPECT_TRUE(firings.empty());
    MoveTo(cortege, {0, 0, 0});
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0], trigger.SpawnpointsEnemy());
    EXPECT_TRUE(trigger.IsActivated());
    // It has to leave first: staying inside would bring no new entry, and the second firing would
    // never be put to the test.
    MoveTo(cortege, {0, 0, -10});
    MoveTo(cortege, {0, 0, 0});
    EXPECT_EQ(firings.size(), 1u);
}

TEST_F(SpawnTriggerTest, CreaturesWalkingThroughDoNothing) {
    SpawnpointEnemyActivator& trigger = MakeTrigger(1);
    Node& creature = Make(CreatureTemplates::CreatureTemplate, {0, 0, -10});
    // Makes sure the body really is a creature; otherwise the silence below would prove nothing.
    ASSERT_NE(creature.GetComponent<Creature>(), nullptr);
    Frames(1);
    MoveTo(creature, {1, 0, 0});
    EXPECT_TRUE(firings.empty());
    EXPECT_FALSE(trigger.IsActivated());
    // Still armed for the cortege.
    Node& cortege = Make(content.config->cortege.CortegeVisual, {0, 0, -10});
    Frames(1);
    // The creature is still standing in the volume here, and its entry must not have used up the
    // single firing.
    MoveTo(cortege, {0, 0, 0});
    EXPECT_EQ(firings.size(), 1u);
}

TEST_F(SpawnTriggerTest, ATriggerWithoutPointsStillFiresOnce) {
    MakeTrigger(0);
    Node& cortege = Make(content.config->cortege.CortegeVisual, {0, 0, -10});
    Frames(1);
    MoveTo(cortege, {0, 0, 0});
    // This time it leaves on the far side and comes back, and the trigger stays used up.
    MoveTo(cortege, {0, 0, 10});
    MoveTo(cortege, {0, 0, 0});
    ASSERT_EQ(firings.size(), 1u);
    // Listeners do get the call with an empty list, so they can't count on a first point.
    EXPECT_TRUE(firings[0].empty());
}

} // namespace
} // namespace Fenwold::Testing
