/*
 * Checks how the lobby sells its three upgrades (cortege health, cortege damage and army tier) by
 * booting the lobby scene on patched content and a chosen player record, then tapping its buttons.
 * The fixture loads a config from the patched copy, writes the record and boots from both, so a
 * test that wants another multiplier sets it ahead of the boot. Each purchase is then followed
 * into the places that have to agree: the player record, the price and stat labels, and in some
 * tests the raw saved text or the creatures on the board.
 */
#include "game/arena/Cortege.h"
#include "game/arena/PreparationGame.h"
#include "game/army/LobbySceneFixture.h"
#include "game/data/Extensions.h"
#include "game/data/SoundNames.h"
#include "game/support/PatchedContent.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/StatsRealGroup.h"
#include "platform/device/Sound.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;
namespace fs = std::filesystem;

namespace {

// The lobby on a copy of the content with the price ladder of the rules' example:
// initialCost 100, costStep 50, and a chosen price multiplier for level 0.
class PurchaseTest : public LobbySceneFixture {
protected:
    // The ladder goes into the content copy before UseMultiplier runs, because that call is what
    // loads the copy into config. A fatal assertion raised in here makes GoogleTest skip the test
    // body, so no test runs on half-loaded content.
    void SetUp() override {
        LobbySceneFixture::SetUp();
        _content.Patch("progression.json", [](nlohmann::json& j) {
            j["creatureCostProgression"] = {{"initialCost", 100}, {"costStep", 50}};
        });
        UseMultiplier(1.5f);
    }
    // Patches add up in the same copy: a second call replaces the multiplier from SetUp and leaves
    // the 100/50 ladder in place. Call it before the boot that is to use the new price.
    void UseMultiplier(float multiplier) {
        _content.Patch("levels.json", [multiplier](nlohmann::json& j) {
            j["stuffPerLevels"][0]["levelModifiers"]["creatureCostMultiplier"] = multiplier;
        });
        ContentLoader::Result content = ContentLoader::Load(_content.dir());
        // The check for an empty list comes first because front() on an empty vector is undefined.
        // The first loader error becomes the failure message.
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        config = content.config;
    }
    // The record is written before Boot so that the scene starts from it. The lobby pointer is
    // fetched afterwards, since the screen belongs to the scene that was just booted.
    void BootWith(int coins, int armyLevel = 0) {
        PlayerData data(0, coins);
        data.armyLevel = armyLevel;
        WriteSave(data);
        Boot();
        lobby = ui->GetScreen<ReadyToPlayScreen>();
        ASSERT_NE(lobby, nullptr);
    }
    static std::string Label(const Ref<Text>& text) { return text ? text->text : "<none>"; }
    // The raw saved text lets a test compare the whole record before and after an action, not just
    // the fields it thought of.
    static std::string SaveBytes() { return Storage::Read("save.json").value_or(""); }

    // Not owned, and tied to the booted scene: after a scene reload the screen has to be looked up
    // again.
    ReadyToPlayScreen* lobby = nullptr;

private:
    Testing::PatchedContent _content;
};

// The price for a count n is (100 + 50 × n) × 1.5. For n = 1 that is 150 × 1.5 = 225, for n = 3 it
// is 250 × 1.5 = 375.
TEST_F(PurchaseTest, EachUpgradeCostsTheLadderPriceTimesTheMultiplierRoundedDown) {
    BootWith(0);
    EXPECT_EQ(game->GetPrice(0), 150);
    EXPECT_EQ(game->GetPrice(1), 225);
    EXPECT_EQ(game->GetPrice(2), 300);
    EXPECT_EQ(game->GetPrice(3), 375);
    // The lobby shows the first price of each upgrade.
    EXPECT_EQ(Label(lobby->cortageShieldCost), "150");
    EXPECT_EQ(Label(lobby->cortageStrengthCost), "150");
    EXPECT_EQ(Label(lobby->armyUPCost), "150");
}

// The price is that of the first upgrade, 100 × multiplier rounded down, and the label is how the
// lobby writes it.
struct ShortPriceCase {
    float multiplier;
    int price;
    const char* label;
};

// GoogleTest picks this up by its name and parameter types, and prints the case readably in
// failure messages instead of dumping its bytes.
void PrintTo(const ShortPriceCase& c, std::ostream* out) {
    *out << c.price << " shows " << c.label;
}

class ShortPriceTest : public PurchaseTest, public ::testing::WithParamInterface<ShortPriceCase> {};

TEST_P(ShortPriceTest, LargePricesShowInTheShortForm) {
    // Replaces the 1.5 that SetUp put in; the boot on the next line starts with this case's price.
    UseMultiplier(GetParam().multiplier);
    BootWith(0);
    EXPECT_EQ(game->GetPrice(0), GetParam().price);
    EXPECT_EQ(Label(lobby->cortageShieldCost), GetParam().label);
}

// The short form cuts the remainder off: 12500 gives "12K" and 2500 gives "2K", not "3K". The last
// case covers the rounding of the price itself, as 100 × 0.999 = 99.9 becomes 99, which is small
// enough to be written in full.
INSTANTIATE_TEST_SUITE_P(Prices, ShortPriceTest,
                         ::testing::Values(ShortPriceCase{125.0f, 12500, "12K"},
                                           ShortPriceCase{25.0f, 2500, "2K"},
                                           ShortPriceCase{0.999f, 99, "99"}),
                         [](const ::testing::TestParamInfo<ShortPriceCase>& info) {
                             // GoogleTest needs parameter names that are unique within the suite;
                             // the three prices differ, so the names do too.
                             return "Price" + ::Fenwold::Testing::CaseName(info.param.price) + "Shows" +
                                    ::Fenwold::Testing::CaseName(info.param.label);
                         });

// 100 + 50 × 42949672 is past the int range: once it wrapped to a negative, free price.
TEST_F(PurchaseTest, AHugeUpgradeCountPricesTheUpgradeAtTheMostNeverFree) {
    // The product 50 × 42949672 = 2147483600 still fits an int, and adding 100 brings it to
    // 2147483700, 53 past the largest int. This count therefore tests the sum, while the count of
    // `most` below overflows in the product already.
    constexpr int huge = 42949672;
    constexpr int most = std::numeric_limits<int>::max();
    // With a multiplier of 1 the ladder value is the price, so the limit is reached by the ladder
    // alone.
    UseMultiplier(1.0f);
    // Built by hand because BootWith takes no upgrade counts.
    PlayerData data(0, 1000);
    data.cortegeHealth = huge;
    data.cortegePower = most;
    WriteSave(data);
    Boot();
    lobby = ui->GetScreen<ReadyToPlayScreen>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(game->GetPrice(huge), most);
    EXPECT_EQ(game->GetPrice(most), most);
    // 2147483647 cut to whole billions reads "2B".
    EXPECT_EQ(Label(lobby->cortageShieldCost), "2B");
    EXPECT_EQ(Label(lobby->cortageStrengthCost), "2B");
    // 1000 coins are far below the capped price, so neither tap may change anything. A price
    // wrapped to a negative would pass the coin check and push the counts up, which the next three
    // lines would catch.
    TapOn(*lobby->cortageHealtBtn);
    TapOn(*lobby->cortageDamageBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 1000);
    EXPECT_EQ(PlayerDataManager::SaveFile().cortegeHealth, huge);
    EXPECT_EQ(PlayerDataManager::SaveFile().cortegePower, most);
    // The stat figures stop at the top of the range too.
    EXPECT_EQ(game->CalculateHpCortege(), most);
    EXPECT_EQ(game->CalculateDgCortege(), most);
    EXPECT_EQ(Label(lobby->statsRealGroup->_hpCountTxt), "2B");
}

TEST_F(PurchaseTest, ANegativeMultiplierNeverPricesBelowZero) {
    // Not shipped content (validation refuses it); the price still cannot go negative.
    BootWith(0);
    // Written straight into the static field after the boot, which bypasses the content loader.
    // The product would be 100 × -3 = -300, and the price stops at 0.
    GameManager::priceMult = -3.0f;
    EXPECT_EQ(game->GetPrice(0), 0);
}

// The coin check has to accept equality: 150 coins against a price of 150 leaves 0. One coin less
// is the refusal case in the next test.
TEST_F(PurchaseTest, CoinsExactlyEqualToThePriceBuyTheUpgradeAndLeaveNone) {
    BootWith(150);
    ASSERT_TRUE(lobby->cortageHealtBtn);
    TapOn(*lobby->cortageHealtBtn);

    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.coinsCount, 0);
    // One health purchase raises both the health count and the cortege level, and the level is
    // what later picks the tank model.
    EXPECT_EQ(data.cortegeHealth, 1);
    EXPECT_EQ(data.cortegeLevel, 1);
    EXPECT_EQ(Label(lobby->coinsText), "0");
    // The label has moved on to the price for a count of 1: 150 × 1.5 = 225.
    EXPECT_EQ(Label(lobby->cortageShieldCost), "225");
    EXPECT_EQ(Label(lobby->statsRealGroup->_hpCountTxt),
              Extensions::ToSimplifiedCount(config->cortege.HealthBasic + config->cortege.HealthMultiplier));
    // The saved record has it too.
    EXPECT_NE(SaveBytes().find("\"cortegeHealth\":1,\"cortegeLevel\":1"), std::string::npos) << SaveBytes();
}

TEST_F(PurchaseTest, TooFewCoinsDoNothingAtAll) {
    BootWith(149);
    // Taken before the taps so that a change to any saved field would show, not just a change of
    // the coins.
    const std::string before = SaveBytes();
    for (const Button* button :
         {lobby->cortageHealtBtn.Get(), lobby->cortageDamageBtn.Get(), lobby->armyTierUpgradeBtn.Get()}) {
        ASSERT_NE(button, nullptr);
        TapOn(*button);
    }
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_EQ(Label(lobby->coinsText), "149");
    EXPECT_EQ(Label(lobby->cortageShieldCost), "150");
    EXPECT_EQ(Label(lobby->cortageStrengthCost), "150");
    EXPECT_EQ(Label(lobby->armyUPCost), "150");
    // A tier upgrade would have replaced the creature in the first cell with the next melee kind.
    EXPECT_EQ(KindAt(0), config->creatures.meleeCreaturesVisuals[0]->creatureID);
}

// A price the coins do not reach reads red at a glance, a tap on it is answered (the price
// shakes, a refusal sounds) and takes nothing, and the label goes back to its own colour and
// place once the coins reach it again.
TEST_F(PurchaseTest, APriceTheCoinsDoNotReachShowsRedAndATapOnItShakesIt) {
    // 200 coins cover either first price of 150, so both labels start in their normal colour,
    // which is then remembered as the reference.
    BootWith(200);
    Frames(1);
    Text* health = lobby->cortageShieldCost.Get();
    Text* damage = lobby->cortageStrengthCost.Get();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(damage, nullptr);
    const glm::vec4 own = damage->color;
    EXPECT_EQ(health->color, own);

    TapOn(*lobby->cortageHealtBtn); // 150 paid, 50 left: the next prices are 225 and 150
    Frames(1);
    EXPECT_EQ(Label(lobby->coinsText), "50");
    EXPECT_NE(health->color, own);
    EXPECT_NE(damage->color, own);

    // The resting place is read before the refused tap, since the shake moves this same position.
    RectTransform* rect = damage->node().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const glm::vec2 rest = rect->anchoredPosition;
    // Clears the counts left by the earlier purchase, so the one refusal sound counted below
    // belongs to the next tap.
    Sound::Reset();
    const std::string before = SaveBytes();
    TapOn(*lobby->cortageDamageBtn);
    EXPECT_EQ(Sound::Count(SoundNames::Refused), 1);
    // Keeps the widest sideways offset over ten frames, because a single frame could catch the
    // shake passing through its resting point. The vertical position must not change at all.
    float swing = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        swing = std::max(swing, std::abs(rect->anchoredPosition.x - rest.x));
        EXPECT_EQ(rect->anchoredPosition.y, rest.y);
    }
    EXPECT_GT(swing, 4.0f) << "the refused price does not move";
    // Sixty more frames let the shake run out. The comparison is exact, so a leftover offset would
    // fail.
    Frames(60);
    EXPECT_EQ(rect->anchoredPosition, rest);
    EXPECT_EQ(SaveBytes(), before);

    // 50 + 100 = 150 reaches the damage price exactly but not the health price of 225, so one
    // label recovers while the other stays red.
    PlayerDataManager::AddCoins(100);
    Frames(1);
    EXPECT_EQ(damage->color, own);
    EXPECT_NE(health->color, own);
}

// Zero coins are enough for a price of zero, so the purchase goes through the same coin check.
// With a multiplier of 0 even the sixth upgrade costs (100 + 250) × 0 = 0.
TEST_F(PurchaseTest, APriceOfZeroAppliesTheUpgradeWithoutSpending) {
    UseMultiplier(0.0f);
    BootWith(0);
    EXPECT_EQ(game->GetPrice(5), 0);
    TapOn(*lobby->cortageDamageBtn);
    const PlayerData data = PlayerDataManager::SaveFile();
    EXPECT_EQ(data.cortegePower, 1);
    EXPECT_EQ(data.coinsCount, 0);
    EXPECT_EQ(Label(lobby->statsRealGroup->_dgCortegeCountTxt),
              Extensions::ToSimplifiedCount(config->cortege.DamageBasic + config->cortege.DamageMultimpier));
}

TEST_F(PurchaseTest, HealthUpgradesShowOnTheLobbyCortege) {
    // Free upgrades let the test tap three times without giving it coins.
    UseMultiplier(0.0f);
    BootWith(0);
    const Cortege* cortege = container->PreparationGame()->GetCortege();
    ASSERT_NE(cortege, nullptr);
    ASSERT_EQ(cortege->TankShown(), 0);
    // Every third cortege level brings the next tank model.
    for (int i = 0; i < 3; ++i) {
        TapOn(*lobby->cortageHealtBtn);
    }
    EXPECT_EQ(PlayerDataManager::SaveFile().cortegeLevel, 3);
    EXPECT_EQ(cortege->TankShown(), 1);
}

// Each price follows its own count. Two health purchases cost 150 + 225 and move that label to
// 300, while the other two stay at 150; the strength purchase then leaves 1000 - 525 = 475 coins.
TEST_F(PurchaseTest, TheThreeUpgradesKeepTheirOwnCounts) {
    BootWith(1000);
    TapOn(*lobby->cortageHealtBtn);
    TapOn(*lobby->cortageHealtBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 1000 - 150 - 225);
    EXPECT_EQ(Label(lobby->cortageShieldCost), "300");
    EXPECT_EQ(Label(lobby->cortageStrengthCost), "150");
    EXPECT_EQ(Label(lobby->armyUPCost), "150");
    TapOn(*lobby->cortageDamageBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 1000 - 150 - 225 - 150);
    EXPECT_EQ(PlayerDataManager::SaveFile().cortegePower, 1);
    EXPECT_EQ(PlayerDataManager::SaveFile().cortegeHealth, 2);
}

TEST_F(PurchaseTest, ATierUpgradeRebuildsTheArmyAtTheNextKind) {
    BootWith(150);
    // Read before the tap, as the upgrade must change the kind of every creature and not their
    // number.
    const int armyCount = PlayerDataManager::SaveFile().armyCount;
    TapOn(*lobby->armyTierUpgradeBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().armyLevel, 1);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 0);
    for (int i = 0; i < armyCount; ++i) {
        EXPECT_EQ(KindAt(std::size_t(i)), config->creatures.meleeCreaturesVisuals[1]->creatureID);
    }
    EXPECT_EQ(Label(lobby->armyUPCost), "225");
    // The unit damage figure is the new tier's damage times the number of creatures.
    EXPECT_EQ(Label(lobby->statsRealGroup->_dgUnitCountTxt),
              Extensions::ToSimplifiedCount(config->creatures.armyStats[1].damage * armyCount));
}

TEST_F(PurchaseTest, TheLastTierReadsFullFromTheBootTakesNothingAndStaysFullAfterAReload) {
    // Tiers are indices into the visuals list and start at 0, so the last one is the size minus
    // one.
    const int last = static_cast<int>(config->creatures.meleeCreaturesVisuals.size()) - 1;
    BootWith(10000, last);
    // No price for a tier that does not exist, not even before the first tap.
    EXPECT_EQ(Label(lobby->armyUPCost), "FULL");
    EXPECT_FALSE(lobby->armyTierUpgradeBtn->interactable);
    // Even a tap that reaches the handler takes nothing.
    lobby->armyTierUpgradeBtn->interactable = true;
    TapOn(*lobby->armyTierUpgradeBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 10000);
    EXPECT_EQ(PlayerDataManager::SaveFile().armyLevel, last);
    EXPECT_EQ(Label(lobby->armyUPCost), "FULL");
    // The test switched the button on by hand; the refused tap has to switch it off again.
    EXPECT_FALSE(lobby->armyTierUpgradeBtn->interactable);

    // The next scene load starts from the record: still the last tier, still FULL.
    scene->RequestReload();
    // The reload is only requested above and takes effect as frames run. The container is then
    // looked up again, and `again` is used in place of `lobby`, which came from the scene before
    // the reload.
    Frames(2);
    container = scene->FindObjectOfType<ManagerContainer>();
    ASSERT_NE(container, nullptr);
    auto* again = container->UI()->GetScreen<ReadyToPlayScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->armyTierUpgradeBtn->interactable);
    EXPECT_EQ(Label(again->armyUPCost), "FULL");
}

TEST_F(PurchaseTest, BuyingTheLastTierShowsFullAtOnce) {
    const int last = static_cast<int>(config->creatures.meleeCreaturesVisuals.size()) - 1;
    // One tier short of the end. 10000 coins pay for this step up to a tier of 131, where the
    // price is (100 + 50 × 131) × 1.5 = 9975.
    BootWith(10000, last - 1);
    EXPECT_EQ(Label(lobby->armyUPCost), Extensions::ToSimplifiedCount(game->GetPrice(last - 1)));
    TapOn(*lobby->armyTierUpgradeBtn);
    EXPECT_EQ(PlayerDataManager::SaveFile().armyLevel, last);
    // The price is taken at last - 1, the tier held when the button was tapped, not at the tier
    // just bought.
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, 10000 - game->GetPrice(last - 1));
    EXPECT_EQ(Label(lobby->armyUPCost), "FULL");
    EXPECT_FALSE(lobby->armyTierUpgradeBtn->interactable);
}

} // namespace
