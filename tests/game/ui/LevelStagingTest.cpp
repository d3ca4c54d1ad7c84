#include "game/ui/LevelStaging.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

const glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 Win{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 Current{1.0f, 1.0f, 0.0f, 1.0f};

struct StagingCase {
    const char* name;
    int level;
    int sprites; // stage pictures "S1".. authored (the content has one more than decorations)
    int markers; // level markers authored
    std::vector<bool> decorations; // shown afterwards, of four that all start shown
    const char* previous;          // "A" / "B": the pictures as authored
    const char* next;
    int wins;    // markers in the win colour, from the first
    int current; // the enlarged marker in the current colour, -1 for none
};

void PrintTo(const StagingCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelStagingTest : public UiSceneFixture, public ::testing::WithParamInterface<StagingCase> {};

TEST_P(LevelStagingTest, ShowsTheStageAndTheLevelWithinIt) {
    const StagingCase& c = GetParam();
    PlayerData saved(0, 0);
    saved.fakeLevelNumber = c.level;
    ASSERT_TRUE(Storage::Write("save.json", saved.ToJson()));

    Node& node = root->AddChild("Staging");
    node.SetActive(false);
    auto& staging = node.AddComponent<LevelStaging>();
    staging._previousStageImg = &node.AddChild("Previous").AddComponent<Image>();
    staging._previousStageImg->sprite = "A";
    staging._nextStageImg = &node.AddChild("Next").AddComponent<Image>();
    staging._nextStageImg->sprite = "B";
    for (int i = 0; i < c.markers; ++i) {
        Node& marker = node.AddChild("Marker" + std::to_string(i));
        marker.AddComponent<Image>().color = Grey;
        staging._levelsImages.push_back(&marker);
    }
    for (int i = 0; i < c.sprites; ++i) {
        staging._stageImages.push_back("S" + std::to_string(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        staging._stageEnvironments.push_back(&node.AddChild("Decoration" + std::to_string(i)));
    }
    staging._winColor = Win;
    staging._currentColor = Current;
    node.SetActive(true);
    Frames(1);

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(staging._stageEnvironments[i]->activeSelf(), c.decorations[i]) << "decoration " << i;
    }
    EXPECT_EQ(staging._previousStageImg->sprite, c.previous);
    EXPECT_EQ(staging._nextStageImg->sprite, c.next);
    for (int i = 0; i < c.markers; ++i) {
        const Node& marker = *staging._levelsImages[i];
        const glm::vec4 colour = marker.GetComponent<Image>()->color;
        if (i < c.wins) {
            EXPECT_EQ(colour, Win) << "marker " << i;
        } else if (i == c.current) {
            EXPECT_EQ(colour, Current) << "marker " << i;
            EXPECT_EQ(marker.localScale(), glm::vec3(1.5f));
        } else {
            EXPECT_EQ(colour, Grey) << "marker " << i;
            EXPECT_EQ(marker.localScale(), glm::vec3(1.0f));
        }
    }
}

const std::vector<bool> First{true, false, false, false};
const std::vector<bool> None{false, false, false, false};
const std::vector<bool> All{true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Table, LevelStagingTest,
    ::testing::Values(
        StagingCase{"Level1", 1, 5, 7, First, "S1", "S2", 0, 0},
        StagingCase{"Level7", 7, 5, 7, First, "S1", "S2", 6, 6},
        StagingCase{"Level8StartsStage1", 8, 5, 7, {false, true, false, false}, "S2", "S3", 0, 0},
        StagingCase{"Level14", 14, 5, 7, {false, true, false, false}, "S2", "S3", 6, 6},
        StagingCase{"LastDecoration", 22, 5, 7, {false, false, false, true}, "S4", "S5", 0, 0},
        // Stage 4 is past the four decorations but not past 7 × 5 stages.
        StagingCase{"PastTheDecorationsShowsNone", 29, 5, 7, None, "A", "B", 0, 0},
        // Stage 36 is past 7 × 5: the last decoration and its picture on both sides.
        StagingCase{"FarPastTheListsShowsTheLast", 7 * 36 + 3, 5, 7, All, "S4", "S4", 2, 2},
        // An edited record at level 0 is read as level 1, the lowest the game reaches.
        StagingCase{"LevelZeroReadsAsLevel1", 0, 5, 7, First, "S1", "S2", 0, 0},
        // Authored lists shorter than they should be: nothing is read past them.
        StagingCase{"FewerPicturesThanDecorations", 15, 2, 7, {false, false, true, false}, "A", "B", 0, 0},
        StagingCase{"FewerPicturesFarPast", 7 * 15 + 1, 2, 7, All, "A", "B", 0, 0},
        StagingCase{"FewerMarkers", 7, 5, 3, First, "S1", "S2", 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
