// One level played twice: by mouse clicks pushed into the real front end's event queue
// (SDL's offscreen driver), aimed at the rectangles the state reports, and by the same
// clicks as `fenwold sim` script lines. Both roads must leave the same game.

#include "game/arena/Arena.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "tests/desktop/WindowGame.h"

namespace Fenwold {
namespace {

class ClickRouteWindow : public Testing::WindowGame {
protected:
    ManagerContainer& Container() const { return *Host().container(); }
};

TEST_F(ClickRouteWindow, MouseClicksAndTheSameScriptClicksPlayTheSameLevel) {
    Open(Options("window"), 540, 960);
    Frames(30);
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.tapToPlay"]);
    ASSERT_TRUE(FramesUntil([] { return GameManager::State == GameState::Move; }, 1800));

    // A tower well in view, clicked where the state says it is.
    Tower* tower = nullptr;
    const auto towerInView = [&] {
        for (const Ref<Tower>& t : Container().Arena()->StageCurrent()->Towers()) {
            if (t && !t->Fallen() && RectOf(t->node()).is_array() && RectOf(t->node())[3] >= 20) {
                tower = t.Get();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(FramesUntil(towerInView, 600)) << "no standing tower came into view";
    int towerTaps = 0;
    Subscription towerTapped = tower->OnTapMe.Subscribe([&] { ++towerTaps; });
    ClickAt(RectOf(tower->node()));
    EXPECT_EQ(towerTaps, 1);
    towerTapped.Cancel();

    // Then the squads as they come into view, twice.
    for (int round = 0; round < 2; ++round) {
        ParentEnemy* squad = nullptr;
        const auto squadInView = [&] {
            for (const Ref<ParentEnemy>& s : Container().Creatures()->EnemyParents()) {
                if (s && !s->IsDie() && RectOf(s->node()).is_array()) {
                    squad = s.Get();
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(FramesUntil(squadInView, 1200)) << "no squad came into view";
        int squadTaps = 0;
        Subscription squadTapped = squad->OnTapMe.Subscribe([&](ParentEnemy&) { ++squadTaps; });
        ClickAt(RectOf(squad->node()));
        EXPECT_EQ(squadTaps, 1) << "round " << round;
        squadTapped.Cancel();
        Frames(20);
    }
    Frames(60);
    const std::string window = State().dump();
    Close();

    // The same clicks headless, at the reference view's own size.
    SimRunner headless(Options("headless"));
    std::ostringstream err;
    ASSERT_EQ(headless.Boot(err), 0) << err.str();
    std::istringstream in(script.str() + "state\n");
    std::ostringstream out;
    ASSERT_EQ(headless.Run(in, out, err), 0) << err.str() << "\n" << script.str();
    std::string last = out.str();
    last.pop_back();
    last = last.substr(last.rfind('\n') + 1);
    EXPECT_EQ(last, window) << script.str();
}

} // namespace
} // namespace Fenwold
