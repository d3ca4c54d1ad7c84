/*
 * Checks when a creature runs its strategy and what starting, ending or leaving a fight does to
 * its navigation agent. Scripted strategies write a tag into a log at each Act, so the log shows
 * which strategy ran and in how many frames. ChangeStrategyTo also starts the fight, while
 * EndFight, EndGame and Die each stop the log from growing.
 */
#include "CreatureFixture.h"

#include "game/creatures/CreatureStrategy.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

// Writes "<tag>" into the log at each Act; optionally hands over to a successor from
// inside Act and then keeps using its own members, which must still be alive.
class Scripted : public CreatureStrategy {
public:
    Scripted(Creature& self, std::vector<std::string>& log, std::string tag, std::string successor = {})
        : _self(self), _log(log), _tag(std::move(tag)), _successor(std::move(successor)) {}

    void Act() override {
        if (!_successor.empty()) {
            _self.ChangeStrategyTo(std::make_unique<Scripted>(_self, _log, _successor));
        }
        _log.push_back(_tag); // after the handover: this object must not be gone yet
    }

private:
    Creature& _self;
    std::vector<std::string>& _log;
    std::string _tag;
    std::string _successor;
};

using CreatureStrategies = CreatureTest;

TEST_F(CreatureStrategies, TheStrategyRunsEachFrameOnlyWhileAliveFightingAndNotEnded) {
    std::vector<std::string> log;
    Creature& unit = Spawn("Knight", true, {0, 0, 0});
    // Switched off by hand, so that finding it enabled later proves the fight turned it on.
    unit.navMeshAgent->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(log.empty()) << "no strategy yet: idle";

    unit._particleMoveEffect->Play();
    unit.ChangeStrategyTo(std::make_unique<Scripted>(unit, log, "first", "second"));
    EXPECT_TRUE(unit.isStartFight());
    Frames(3);
    // The handover takes effect from the next frame: "first" acts in frame one, and its successor
    // acts in frames two and three.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_FALSE(unit._particleMoveEffect->isPlaying()) << "the move effect is stopped while fighting";
    EXPECT_TRUE(unit.navMeshAgent->enabled()) << "the agent is enabled while fighting";

    unit.EndFight();
    Frames(2);
    EXPECT_EQ(log.size(), 3u);
    unit.ChangeStrategyTo(std::make_unique<Scripted>(unit, log, "third"));
    // Called before a frame runs, because the new strategy would otherwise be free to act and
    // write "third".
    unit.EndGame();
    Frames(2);
    EXPECT_EQ(log.size(), 3u) << "an ended creature stands still for good";
}

TEST_F(CreatureStrategies, ADeadCreatureRunsNoStrategy) {
    std::vector<std::string> log;
    Creature& unit = Spawn("Knight", true, {0, 0, 0});
    unit.ChangeStrategyTo(std::make_unique<Scripted>(unit, log, "act"));
    Frames(1);
    unit.Die();
    EXPECT_FALSE(unit.navMeshAgent->enabled()) << "death disables the agent";
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"act"});
    EXPECT_FALSE(unit.navMeshAgent->enabled());
}

TEST_F(CreatureStrategies, ALobbyCreatureHasNoAgentAndBackToCortegeRemovesTheNode) {
    Creature& lobby = Spawn("Knight", true, {0, 0, 0});
    lobby.InitializeLobby();
    EXPECT_TRUE(lobby.isLobbyCreature());
    EXPECT_FALSE(lobby.navMeshAgent->enabled());

    Creature& unit = Spawn("Knight", true, {3, 0, 0});
    bool back = false;
    // The Ref reads false right after BackToCortege, without a frame in between. The test does not
    // touch `unit` after that call.
    const Ref<Node> node(&unit.node());
    unit.OnBackToCortege.Add([&] {
        back = true;
        EXPECT_TRUE(node) << "raised before the node goes";
    });
    unit.BackToCortege();
    EXPECT_TRUE(back);
    EXPECT_FALSE(node);
}

} // namespace
} // namespace Fenwold::Testing
