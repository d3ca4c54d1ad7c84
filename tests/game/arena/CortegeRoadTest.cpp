// The whole road in the real game scene: the cortege made from its template drives a
// stage's multi-segment road from the content to its end, and its Result(Win) ends the
// level through the game controller.

#include "../support/GameSceneFixture.h"

#include "game/arena/BezierFullPatth.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "platform/scene/Node.h"

#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

class CortegeRoad : public GameSceneFixture {};

TEST_F(CortegeRoad, ACortegeDrivesARealRoadToItsEndAndWinsTheLevel) {
    Boot();
    const StageData& stage = config->arenas.at(0).stages.at(1);
    ASSERT_GE(stage.road.size(), 3u);

    Node& roadNode = scene->CreateRoot("Road");
    roadNode.SetPosition({200, 0, 0}); // an arena placed away from the lobby
    const BezierFullPatth& road = BezierFullPatth::Build(roadNode, stage.road);
    Node& cortegeTemplate = CortegeTemplates::Build(*scene, config->cortege);
    Node& node = scene->Instantiate(cortegeTemplate, road.Paths().front().P0()->position(),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Cortege& cortege = *node.GetComponent<Cortege>();
    cortege.isCortege = true;
    cortege.Init(true);
    std::vector<GameResult> results;
    cortege.Result.Add([&](GameResult result) { results.push_back(result); });
    cortege.Result.Add(game, [this](GameResult result) { game->CheckWinOrLoseGameCondition(result); });

    GameManager::State = GameState::Move;
    cortege.StartMove(road.Paths());
    // Past every segment's start on the way: the segments are followed in order.
    std::size_t reached = 0;
    for (int frame = 0; frame < 60 * 120 && GameManager::State == GameState::Move; ++frame) {
        Frames(1);
        const auto& paths = road.Paths();
        if (reached + 1 < paths.size() &&
            glm::distance(node.position(), paths[reached + 1].P0()->position()) < 1.5f) {
            ++reached;
        }
    }
    EXPECT_EQ(reached, road.Paths().size() - 1);
    ASSERT_EQ(GameManager::State, GameState::WIN);
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Win});
    EXPECT_TRUE(GameManager::IsEndGame);
    EXPECT_TRUE(cortege.IsAlive);
    const glm::vec3 end = road.Paths().back().P3()->position();
    EXPECT_LT(glm::distance(node.position(), end), 1.3f);
}
