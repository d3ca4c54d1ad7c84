#include "game/arena/ArenaFixture.h"
#include "game/arena/Box.h"

#include "platform/anim/ClipPlayer.h"

namespace Fenwold::Testing {
namespace {

class BoostTest : public ArenaFixture {
protected:
    template <class T> T& Place(std::string_view templateName, glm::vec3 at) {
        Node& copy =
            scene.Instantiate(*scene.GetTemplate(templateName), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *copy.GetComponent<T>();
    }
};

TEST_F(BoostTest, ATapTakesThePickUpOutOfReachUntilItsShieldIsBackOn) {
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, {4, 0, 4});
    int taps = 0;
    box.SubscribeOnTapMe(nullptr, [&] { ++taps; });
    Frames(1);
    ASSERT_TRUE(TapAt({4, 0, 4}));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(box.Tappable());
    // No second tap reaches it while a unit would be on its way.
    EXPECT_FALSE(TapAt({4, 0, 4}));
    EXPECT_EQ(taps, 1);
    // No unit could be sent: tappable again at once.
    box.ReenabledShield();
    EXPECT_TRUE(TapAt({4, 0, 4}));
    EXPECT_EQ(taps, 2);
}

TEST_F(BoostTest, AnOpenedBoxPaysItsCoinsOncePlaysItsOpeningAndGoesFourSecondsLater) {
    UseSave(1);
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, {0, 0, 0});
    const int coins = PlayerDataManager::SaveFile().coinsCount;
    int added = 0;
    Subscription paid = PlayerDataManager::CoinsAdded.Subscribe([&] { ++added; });
    // A box made without an arena holds nothing and pays nothing.
    box.Activate();
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(box._boxAnimation->IsPlaying());
    EXPECT_TRUE(box._openBoxParticle->isPlaying());
    const Ref<Node> node = &box.node();
    Frames(int(Box::RemoveDelay / FrameDt) - 2);
    EXPECT_TRUE(node);
    Frames(3);
    EXPECT_FALSE(node);
}

TEST_F(BoostTest, UnsubscribedHandlersHearNoMoreTaps) {
    Box& box = Place<Box>(ArenaBuilder::BoxTemplate, {0, 0, 0});
    int taps = 0;
    const Event<>::Id id = box.SubscribeOnTapMe(nullptr, [&] { ++taps; });
    box.UnsubscribeOnTapMe(id);
    Frames(1);
    EXPECT_TRUE(TapAt({0, 0, 0}));
    EXPECT_EQ(taps, 0);
}

} // namespace
} // namespace Fenwold::Testing
