#include "game/content/TowerSight.h"
#include "game/arena/Arena.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/UiLayoutJson.h"
#include "game/support/GameSceneFixture.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Fenwold::Testing {
namespace {

// A straight road 60 units up +z, in three segments.
StageData StraightStage() {
    StageData stage;
    stage.name = "Straight";
    for (int i = 0; i < 3; ++i) {
        const float z = 20.0f * float(i);
        stage.road.push_back({{0, 0, z}, {0, 0, z + 7}, {0, 0, z + 13}, {0, 0, z + 20}});
    }
    return stage;
}

TowerSight::View Framing() {
    TowerSight::View view;
    view.camera.offset = {0.0f, 26.0f, -22.0f};
    view.camera.fieldOfView = 60.0f;
    return view;
}

struct SightCase {
    const char* name;
    glm::vec3 tower;
    float atLeast;
    float atMost;
};

void PrintTo(const SightCase& c, std::ostream* out) {
    *out << c.name;
}

class TowerSightCases : public ::testing::TestWithParam<SightCase> {};

TEST_P(TowerSightCases, SecondsInViewFollowTheDriveAndTheFraming) {
    const SightCase& c = GetParam();
    StageData stage = StraightStage();
    stage.towers.push_back({c.tower, 0, {}});
    const std::vector<float> seconds = TowerSight::SecondsInView(stage, Framing());
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_GE(seconds[0], c.atLeast);
    EXPECT_LE(seconds[0], c.atMost);
}

INSTANTIATE_TEST_SUITE_P(
    Straight, TowerSightCases,
    ::testing::Values(
        // Beside the road ahead: seen while the cortege closes in, until it leaves the side.
        SightCase{"BesideTheRoad", {6.5f, 0.0f, 40.0f}, 5.0f, 15.0f},
        // Far out to the side: never wholly on the narrow portrait view.
        SightCase{"FarToTheSide", {30.0f, 0.0f, 40.0f}, 0.0f, 0.0f},
        // Behind the start: the camera looks ahead of it.
        SightCase{"BehindTheStart", {0.0f, 0.0f, -30.0f}, 0.0f, 0.0f},
        // Past the road's end: only its foot would ever show at the top edge.
        SightCase{"BeyondTheEnd", {0.0f, 0.0f, 200.0f}, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerSight, APanelOverTheTowersPathShortensItsTimeInView) {
    StageData stage = StraightStage();
    stage.towers.push_back({{6.5f, 0.0f, 40.0f}, 0, {}});
    TowerSight::View clear = Framing();
    TowerSight::View covered = Framing();
    // A band across the middle of the view, where the tower passes.
    covered.hud.push_back({{0.0f, 700.0f}, {1080.0f, 300.0f}});
    const float open = TowerSight::SecondsInView(stage, clear)[0];
    const float hidden = TowerSight::SecondsInView(stage, covered)[0];
    EXPECT_GT(open, 3.0f);
    EXPECT_LT(hidden, open - 1.0f);
}

TEST(TowerSight, TheCheckNamesEachTowerOutOfSightByArenaStageAndPath) {
    ConfigMaster config;
    ArenaData& arena = config.arenas.emplace_back();
    arena.name = "Testmoor";
    arena.stages.push_back(StraightStage());
    StageData& second = arena.stages.emplace_back(StraightStage());
    second.name = "Second";
    second.towers.push_back({{6.5f, 0.0f, 40.0f}, 0, {}});
    second.towers.push_back({{30.0f, 0.0f, 40.0f}, 0, {}});
    const std::vector<std::string> faults = TowerSight::Check(config, Framing(), "content/arenas.json");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("content/arenas.json: arenas[0].stages[1].towers[1]: "), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[0].find("\"Second\" of Testmoor"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("for 0.0 s"), std::string::npos) << faults[0];
}

TEST(TowerSight, TheArenaScreensPanelsAreWhatCoversTheField) {
    const UiLayoutJson::Result ui = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(ui.Ok());
    const std::vector<TowerSight::ViewRect> panels = TowerSight::HudRects(*ui.layout);
    ASSERT_FALSE(panels.empty());
    // The road bar along the top edge and the rage button in the lower right corner.
    const auto touches = [&](auto near) { return std::any_of(panels.begin(), panels.end(), near); };
    EXPECT_TRUE(
        touches([](const TowerSight::ViewRect& r) { return r.position.y < 100.0f && r.size.x > 500.0f; }));
    EXPECT_TRUE(touches([](const TowerSight::ViewRect& r) {
        return r.position.x > 540.0f && r.position.y + r.size.y > 1700.0f &&
               r.position.y + r.size.y <= 1920.0f;
    }));
}

// The check's model against the game itself: the real arena camera following the real
// cortege shows the first stage's towers for as long as the check says.
class TowerSightInGame : public GameSceneFixture {};

bool WhollyInView(const Camera& camera, const glm::vec3& foot, const TowerSight::View& view) {
    const float half = 0.5f * ArenaBuilder::TowerWidth;
    glm::vec2 low(1e9f), high(-1e9f);
    for (float x : {-half, half}) {
        for (float y : {0.0f, ArenaBuilder::TowerHeight}) {
            for (float z : {-half, half}) {
                const glm::vec3 p = camera.WorldToScreenPoint(foot + glm::vec3(x, y, z));
                if (p.z <= 0.0f) {
                    return false;
                }
                low = glm::min(low, glm::vec2(p.x, 1920.0f - p.y));
                high = glm::max(high, glm::vec2(p.x, 1920.0f - p.y));
            }
        }
    }
    if (low.x < 0 || low.y < 0 || high.x > 1080 || high.y > 1920 || high.x - low.x < 80 ||
        high.y - low.y < 80) {
        return false;
    }
    for (const TowerSight::ViewRect& r : view.hud) {
        if (low.x < r.position.x + r.size.x && r.position.x < high.x && low.y < r.position.y + r.size.y &&
            r.position.y < high.y) {
            return false;
        }
    }
    return true;
}

TEST_F(TowerSightInGame, TheArenaCameraShowsEachTowerAsLongAsTheCheckSays) {
    // A new player: the tutorial holds the cortege at its health floor, so it drives the
    // whole road with nobody tapping.
    Boot();
    Arena* arena = container->Arena();
    ASSERT_NE(arena, nullptr);
    const UiLayoutJson::Result ui = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(ui.Ok());
    TowerSight::View view{.camera = config->arenaCamera, .hud = TowerSight::HudRects(*ui.layout)};
    const StageData& stage = *arena->StageCurrentData();
    const std::vector<float> predicted = TowerSight::SecondsInView(stage, view);
    ASSERT_FALSE(predicted.empty());

    game->OnTapToPlay();
    for (int frame = 0; frame < 60 * 20 && GameManager::State != GameState::Move; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(GameManager::State, GameState::Move);
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const auto& towers = arena->StageCurrent()->Towers();
    ASSERT_EQ(towers.size(), predicted.size());
    std::vector<float> longest(towers.size(), 0.0f), running(towers.size(), 0.0f);
    // The cortege never stops for a fight, so the drive is the same with nobody tapping.
    for (int frame = 0;
         frame < 60 * 120 && GameManager::State != GameState::WIN && GameManager::State != GameState::LOSE;
         ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < towers.size(); ++i) {
            running[i] =
                WhollyInView(*camera, towers[i]->node().position(), view) ? running[i] + FrameDt : 0.0f;
            longest[i] = std::max(longest[i], running[i]);
        }
    }
    EXPECT_EQ(GameManager::State, GameState::WIN);
    for (std::size_t i = 0; i < towers.size(); ++i) {
        EXPECT_NEAR(longest[i], predicted[i], 0.25f) << "tower " << i;
        EXPECT_GE(longest[i], TowerSight::MinSeconds) << "tower " << i;
    }
}

} // namespace
} // namespace Fenwold::Testing
