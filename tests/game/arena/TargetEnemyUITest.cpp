/*
 * Checks the tap prompt shown for an enemy squad: when Init shows it and adds a count to its text,
 * which way it faces once frames have run, and whether the squad template carries it fully wired.
 * The fixture builds a camera and a switched-off prompt with a caption child by hand, so the first
 * tests call Init with no squad at all. The last test builds the real templates in the same scene
 * and follows the references from the squad to the caption.
 */
#include "game/arena/TargetEnemyUI.h"
#include "game/arena/ParentEnemy.h"
#include "game/content/SquadTemplates.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/WorldText.h"
#include "tests/platform/support/CaseNames.h"

#include <glm/geometric.hpp>

namespace Fenwold::Testing {
namespace {

class TargetEnemyUITest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        Node& eye = scene->CreateRoot("Camera");
        eye.SetPosition({0.0f, 10.0f, -10.0f});
        eye.AddComponent<Camera>();
        Node& node = scene->CreateRoot("Prompt");
        node.SetPosition({4.0f, 2.0f, 6.0f});
        // Switched off here so that the activeSelf check after Init proves that Init turned the
        // node on.
        node.SetActive(false);
        prompt = &node.AddComponent<TargetEnemyUI>();
        Node& caption = node.AddChild("Text");
        text = &caption.AddComponent<WorldText>();
        text->text = "TAP";
        prompt->tapText = &caption;
    }

    TargetEnemyUI* prompt = nullptr;
    WorldText* text = nullptr;
};

struct InitCase {
    const char* name;
    int enemyValue;
    bool textShown;
    const char* text;
};
void PrintTo(const InitCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetEnemyUIInitTest : public TargetEnemyUITest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(TargetEnemyUIInitTest, ShowsThePromptAndCountsTheSquadOnlyWhenThereIsANumberAndAShownText) {
    const InitCase& c = GetParam();
    // The caption's state has to be set before Init, which decides on it: 5 with a hidden caption
    // leaves "TAP", not "TAP x5".
    prompt->tapText->SetActive(c.textShown);
    prompt->Init(nullptr, c.enemyValue);
    EXPECT_TRUE(prompt->node().activeSelf());
    EXPECT_EQ(text->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TargetEnemyUIInitTest,
                         ::testing::Values(InitCase{"Counted", 3, true, "TAP x3"},
                                           InitCase{"ZeroLeavesTheAuthoredText", 0, true, "TAP"},
                                           InitCase{"AHiddenTextIsLeftAlone", 5, false, "TAP"}),
                         NameOfCase());

TEST_F(TargetEnemyUITest, TurnsItsForwardAxisAwayFromTheCamera) {
    prompt->Init(nullptr, 0);
    Frames(2);
    // The offset from camera to prompt is (4, -8, 16), about 18.33 long, so the expected forward
    // is near (0.218, -0.436, 0.873).
    const glm::vec3 away = glm::normalize(glm::vec3(4.0f, 2.0f, 6.0f) - glm::vec3(0.0f, 10.0f, -10.0f));
    const glm::vec3 forward = prompt->node().forward();
    EXPECT_NEAR(forward.x, away.x, 1e-4f);
    EXPECT_NEAR(forward.y, away.y, 1e-4f);
    EXPECT_NEAR(forward.z, away.z, 1e-4f);
}

TEST_F(TargetEnemyUITest, TheSquadTemplatesPromptCarriesIt) {
    SquadTemplates::Build(*scene, SquadData{});
    const Node* squad = scene->GetTemplate(SquadTemplates::EnemySquadTemplate);
    ASSERT_NE(squad, nullptr);
    const ParentEnemy* enemy = squad->GetComponent<ParentEnemy>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->targetEnemyUI);
    const TargetEnemyUI* pointer = enemy->targetEnemyUI->GetComponent<TargetEnemyUI>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->tapText);
    EXPECT_NE(pointer->tapText->GetComponent<WorldText>(), nullptr);
}

} // namespace
} // namespace Fenwold::Testing
