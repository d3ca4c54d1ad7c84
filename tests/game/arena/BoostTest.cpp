// Pick-ups in the real game scene: taps and who answers them, and what they give on arrival.

#include "game/arena/Arena.h"
#include "game/arena/Box.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeRepairKit.h"
#include "game/content/ArenaBuilder.h"
#include "game/support/GameSceneFixture.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Collider.h"

#include <string>

namespace Fenwold::Testing {
namespace {

class BoostTest : public GameSceneFixture {
protected:
    // Boots at the level whose entry is `level` (its win income fills the boxes), with the
    // cortege driving, so the arena takes taps.
    void BootAtLevel(int level) {
        WriteSave(PlayerData(level, 0));
        Boot();
        arena = container->Arena();
        ASSERT_NE(arena, nullptr);
        GameManager::State = GameState::Move;
    }
    // A pick-up from its template, well away from the lobby and the arena, set up by the
    // arena as the level's own pick-ups are.
    template <class T> T& Place(std::string_view templateName, glm::vec3 at) {
        Node& copy =
            scene->Instantiate(*scene->GetTemplate(templateName), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        T& boost = *copy.GetComponent<T>();
        boost.Initialize(*arena);
        return boost;
    }
    bool TapAt(glm::vec3 point) {
        return services->physics().Tap(Ray{point + glm::vec3(0.0f, 50.0f, 0.0f), {0.0f, -1.0f, 0.0f}});
    }

    Arena* arena = nullptr;
};

constexpr glm::vec3 Far{400.0f, 0.0f, 400.0f};

TEST_F(BoostTest, ATapTakesThePickUpOutOfReachUntilItsShieldIsBackOn) {
    BootAtLevel(0);
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, Far);
    int taps = 0;
    box.SubscribeOnTapMe(nullptr, [&] { ++taps; });
    Frames(1);
    ASSERT_TRUE(TapAt(Far));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(box.Tappable());
    // No second tap reaches it while a unit would be on its way.
    EXPECT_FALSE(TapAt(Far));
    EXPECT_EQ(taps, 1);
    // No unit could be sent: tappable again at once.
    box.ReenabledShield();
    EXPECT_TRUE(TapAt(Far));
    EXPECT_EQ(taps, 2);
}

TEST_F(BoostTest, AnOpenedBoxPaysItsCoinsOncePlaysItsOpeningAndGoesFourSecondsLater) {
    BootAtLevel(1);
    const int income = config->levels.GetWinIncomeForThisLevel(1);
    ASSERT_GT(income, 0);
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, Far);
    ASSERT_EQ(box.CoinsInBox(), income);
    const int coins = PlayerDataManager::SaveFile().coinsCount;
    int added = 0;
    Subscription paid = PlayerDataManager::CoinsAdded.Subscribe([&] { ++added; });
    box.Activate();
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins + income);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(box._boxAnimation->IsPlaying());
    EXPECT_TRUE(box._openBoxParticle->isPlaying());
    // A second unit reaching the opened box finds it empty.
    box.Activate();
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins + income);
    EXPECT_EQ(added, 1);
    const Ref<Node> node = &box.node();
    Seconds(Box::RemoveDelay - 0.1);
    EXPECT_TRUE(node);
    Seconds(0.2);
    EXPECT_FALSE(node);
}

TEST_F(BoostTest, ARepairKitHealsOnceHoweverManyUnitsReachIt) {
    BootAtLevel(0);
    // The play button works from the lobby only.
    GameManager::State = GameState::READY_TO_PLAY;
    game->OnTapToPlay();
    Cortege* cortege = arena->CortegeInGame();
    ASSERT_NE(cortege, nullptr);
    CortegeRepairKit& kit = Place<CortegeRepairKit>(ArenaBuilder::RepairKitTemplate, Far);
    ASSERT_EQ(kit.GetCortege(), cortege);
    cortege->TakeDamage(600);
    const int hurt = cortege->Health();
    kit.Activate();
    const int healed = cortege->Health();
    EXPECT_GT(healed, hurt);
    kit.Activate();
    EXPECT_EQ(cortege->Health(), healed);
}

TEST_F(BoostTest, UnsubscribedHandlersHearNoMoreTaps) {
    BootAtLevel(0);
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, Far);
    int taps = 0;
    const Event<>::Id id = box.SubscribeOnTapMe(nullptr, [&] { ++taps; });
    box.UnsubscribeOnTapMe(id);
    Frames(1);
    EXPECT_TRUE(TapAt(Far));
    EXPECT_EQ(taps, 0);
}

// Nothing in the arena sends a unit yet for a tap nobody hears: the pick-up must not go
// dead for the rest of the level.
struct Unanswered {
    const char* name;
    bool repairKit;
    // How the only listener went: never there, unsubscribed, or its owner destroyed.
    enum class Listener { None, Unsubscribed, OwnerGone } listener;
};

class UnansweredTapTest : public BoostTest, public ::testing::WithParamInterface<Unanswered> {};

TEST_P(UnansweredTapTest, ATapNobodyAnswersLeavesThePickUpTappable) {
    const Unanswered& c = GetParam();
    BootAtLevel(0);
    BoostArena& boost =
        c.repairKit ? static_cast<BoostArena&>(Place<CortegeRepairKit>(ArenaBuilder::RepairKitTemplate, Far))
                    : static_cast<BoostArena&>(Place<Box>(ArenaBuilder::BoxTemplate, Far));
    Node& owner = scene->CreateRoot("Listener");
    int heard = 0;
    if (c.listener != Unanswered::Listener::None) {
        const Event<>::Id id = boost.SubscribeOnTapMe(&owner, [&] { ++heard; });
        if (c.listener == Unanswered::Listener::Unsubscribed) {
            boost.UnsubscribeOnTapMe(id);
        }
    }
    if (c.listener == Unanswered::Listener::OwnerGone) {
        scene->Destroy(&owner);
    }
    Frames(1);
    ASSERT_TRUE(TapAt(Far));
    EXPECT_TRUE(boost.Tappable());
    EXPECT_EQ(heard, 0);
    // Once someone listens, the next tap is answered and takes it out of reach.
    boost.SubscribeOnTapMe(nullptr, [&] { ++heard; });
    ASSERT_TRUE(TapAt(Far));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(boost.Tappable());
}

INSTANTIATE_TEST_SUITE_P(
    PickUps, UnansweredTapTest,
    ::testing::Values(Unanswered{"BoxWithoutListeners", false, Unanswered::Listener::None},
                      Unanswered{"KitWithoutListeners", true, Unanswered::Listener::None},
                      Unanswered{"BoxWhoseListenerLeft", false, Unanswered::Listener::Unsubscribed},
                      Unanswered{"KitWhoseListenerIsGone", true, Unanswered::Listener::OwnerGone}),
    [](const ::testing::TestParamInfo<Unanswered>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    GameState state;
    bool taken;
};

class PickUpStateTest : public BoostTest, public ::testing::WithParamInterface<StateCase> {};

// Taps count only while the level runs: not during the intro (the lobby state), not once
// the level has been won or lost.
TEST_P(PickUpStateTest, APickUpTakesTapsOnlyWhileTheLevelRuns) {
    const StateCase& c = GetParam();
    BootAtLevel(0);
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, Far);
    CortegeRepairKit& kit =
        Place<CortegeRepairKit>(ArenaBuilder::RepairKitTemplate, Far + glm::vec3(10, 0, 0));
    int heard = 0;
    box.SubscribeOnTapMe(nullptr, [&] { ++heard; });
    kit.SubscribeOnTapMe(nullptr, [&] { ++heard; });
    Frames(1);
    GameManager::State = c.state;
    TapAt(Far);
    TapAt(Far + glm::vec3(10, 0, 0));
    EXPECT_EQ(heard, c.taken ? 2 : 0);
    // A taken tap drops the shield; an ignored one leaves it, the pick-up untappable only
    // while the level is not running.
    EXPECT_EQ(box.GetCollider()->enabled(), !c.taken);
    EXPECT_EQ(kit.GetCollider()->enabled(), !c.taken);
    EXPECT_FALSE(box.Tappable());
    EXPECT_FALSE(kit.Tappable());
}

INSTANTIATE_TEST_SUITE_P(
    PickUps, PickUpStateTest,
    ::testing::Values(StateCase{"Intro", GameState::READY_TO_PLAY, false},
                      StateCase{"Driving", GameState::Move, true}, StateCase{"Fighting", GameState::ON, true},
                      StateCase{"Won", GameState::WIN, false}, StateCase{"Lost", GameState::LOSE, false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Fenwold::Testing
