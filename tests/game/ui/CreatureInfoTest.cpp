/*
 * Checks what a creature card shows for reached and locked kinds, and how its star row is filled
 * and taken away. A test first writes a save with the highest tier reached in the melee and ranged
 * chains, boots the game on it and lights the catalogue. It then has the catalogue spawn cards for
 * made-up kinds, whose values the shared ExpectReached and ExpectLocked helpers compare with the
 * card's parts.
 */
#include "game/ui/CreatureInfo.h"
#include "game/ui/FillableStar.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

// Cards made from the shipped card template, in the open catalogue.
class CreatureInfoTest : public InterfaceSceneFixture {
protected:
    // The save has to be written before Boot, so that the game starts from these tiers. Boot also
    // sets `ui`, which the catalogue is fetched from.
    void BootReached(int melee, int shooter) {
        PlayerData data(0, 0);
        data.lastUpgradeMelee = melee;
        data.lastUpgradeShooter = shooter;
        WriteSave(data);
        Boot();
        catalogue = ui->GetWindow<ShowCreaturesWindow>();
        ASSERT_NE(catalogue, nullptr);
        ui->LightUpWindow<ShowCreaturesWindow>();
    }
    // Health 1234 and damage 56 appear again as literal texts in ExpectReached, so the two places
    // change together.
    static CreatureData Kind(int tier, int rangeCreature, float starsCount = 0.5f) {
        CreatureData kind;
        kind.creatureID = "Probe";
        kind.displayName = "Probe Knight";
        kind.portrait = "Portraits/Probe";
        kind.tier = tier;
        kind.stats.rangeCreature = rangeCreature;
        kind.stats.health = 1234;
        kind.stats.damage = 56;
        kind.starsCount = starsCount;
        kind.powerLevel = 0.7f;
        return kind;
    }
    // A star whose node is gone gives -1, which no expected row holds, so it fails the comparison
    // instead of passing for an empty star.
    static std::vector<float> StarFills(const CreatureInfo& card) {
        std::vector<float> fills;
        for (const Ref<Node>& star : card.Stars()) {
            fills.push_back(star ? star->GetComponent<FillableStar>()->_fill->fillAmount() : -1.0f);
        }
        return fills;
    }
    static void ExpectReached(const CreatureInfo& card, const CreatureData& kind) {
        EXPECT_TRUE(card.Reached());
        EXPECT_EQ(card._creatureName->text, kind.displayName);
        EXPECT_EQ(card._creaturePortrait->sprite, kind.portrait);
        EXPECT_TRUE(card._creaturePortrait->enabled());
        EXPECT_TRUE(card._statsGroup->activeSelf());
        EXPECT_EQ(card._healthText->text, "1234");
        EXPECT_EQ(card._damageText->text, "56");
        EXPECT_EQ(card._face->sprite, "UI/Cards/Face");
        for (const auto& child : card._face->node().children()) {
            EXPECT_TRUE(child->activeSelf()) << child->name();
        }
        EXPECT_TRUE(card._fillBar->activeSelf());
        EXPECT_FLOAT_EQ(card._fillPowerImage->fillAmount(), kind.powerLevel);
        ASSERT_EQ(card.Stars().size(), std::size_t(CreatureInfo::StarCount));
    }
    // A locked card still gives the kind's name; the portrait, stats, power bar and stars are what
    // it holds back. The face takes the card's own locked picture, and its children are hidden
    // with it.
    static void ExpectLocked(const CreatureInfo& card, const CreatureData& kind) {
        EXPECT_FALSE(card.Reached());
        EXPECT_EQ(card._creatureName->text, kind.displayName);
        EXPECT_FALSE(card._creaturePortrait->enabled());
        EXPECT_FALSE(card._statsGroup->activeSelf());
        EXPECT_EQ(card._face->sprite, card._lockedBackground);
        for (const auto& child : card._face->node().children()) {
            EXPECT_FALSE(child->activeSelf()) << child->name();
        }
        EXPECT_FALSE(card._fillBar->activeSelf());
        EXPECT_TRUE(card.Stars().empty());
    }

    ShowCreaturesWindow* catalogue = nullptr;
};

// `lastMelee` and `lastShooter` go into the save, `rangeCreature` and `tier` into the kind. The
// range picks which of the two saved tiers counts, and the kind is reached when its tier is not
// above that one.
struct CardReachCase {
    const char* name;
    int rangeCreature, tier, lastMelee, lastShooter;
    bool reached;
};

void PrintTo(const CardReachCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CardReachTest : public CreatureInfoTest, public ::testing::WithParamInterface<CardReachCase> {};

TEST_P(CardReachTest, AKindShowsAsReachedUpToTheTierOfItsChain) {
    const CardReachCase& c = GetParam();
    BootReached(c.lastMelee, c.lastShooter);
    const CreatureData kind = Kind(c.tier, c.rangeCreature);
    CreatureInfo* card = catalogue->SpawnCreatureInfo(&kind);
    ASSERT_NE(card, nullptr);
    if (c.reached) {
        ExpectReached(*card, kind);
    } else {
        ExpectLocked(*card, kind);
    }
}

// The unused chain's tier is chosen to expose a mix-up: MeleeOneTierHigher is tier 2 against melee
// 1 and stays locked although ranged stands at 5. Ranges 99 and 100 sit on either side of the
// border, with the same tier and save but opposite results.
INSTANTIATE_TEST_SUITE_P(Cards, CardReachTest,
                         ::testing::Values(CardReachCase{"MeleeAtTheReachedTier", 3, 1, 1, 0, true},
                                           CardReachCase{"MeleeOneTierHigher", 3, 2, 1, 5, false},
                                           CardReachCase{"Range99CountsAsMelee", 99, 1, 1, 0, true},
                                           CardReachCase{"Range100CountsAsRanged", 100, 1, 1, 0, false},
                                           CardReachCase{"RangedAtTheReachedTier", 100, 1, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatureInfoTest, TheStarRowFillsFromTheStarsCount) {
    BootReached(5, 5);
    struct Row {
        float starsCount;
        std::vector<float> fills;
    };
    // The count is a share of the whole row, spread over three stars from the first: 0.5 × 3 = 1.5
    // fills one star and half the next, and 0.2 × 3 = 0.6 fills part of the first.
    for (const Row& row : {Row{0.5f, {1.0f, 0.5f, 0.0f}}, Row{0.2f, {0.6f, 0.0f, 0.0f}},
                           Row{1.0f, {1.0f, 1.0f, 1.0f}}, Row{0.0f, {0.0f, 0.0f, 0.0f}}}) {
        const CreatureData kind = Kind(0, 3, row.starsCount);
        CreatureInfo* card = catalogue->SpawnCreatureInfo(&kind);
        ASSERT_NE(card, nullptr);
        const std::vector<float> fills = StarFills(*card);
        // Stops the test on a size mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(fills.size(), row.fills.size());
        for (std::size_t i = 0; i < fills.size(); ++i) {
            EXPECT_NEAR(fills[i], row.fills[i], 1e-5f) << row.starsCount << " star " << i;
            EXPECT_EQ(card->Stars()[i]->parent(), card->_starParent.Get());
        }
    }
}

TEST_F(CreatureInfoTest, ACardFilledAgainStartsFromItsAuthoredFaceAndHidingItTakesTheStars) {
    BootReached(1, 0);
    // With melee tier 1 saved and range 3 counting as melee, tier 3 is locked and tier 1 is
    // reached.
    const CreatureData locked = Kind(3, 3);
    const CreatureData reached = Kind(1, 3);
    CreatureInfo* card = catalogue->SpawnCreatureInfo(&locked);
    ASSERT_NE(card, nullptr);
    ExpectLocked(*card, locked);
    // The same card goes from locked to reached, so the refill has to undo the locked picture, the
    // hidden children and the disabled portrait.
    card->UpdateVisualTo(&reached);
    ExpectReached(*card, reached);
    // Filled twice: still one row of stars.
    card->UpdateVisualTo(&reached);
    EXPECT_EQ(card->Stars().size(), std::size_t(CreatureInfo::StarCount));

    // Copies the references before hiding, so the check looks at the star nodes themselves and
    // doesn't depend on the card or its list afterwards.
    std::vector<Ref<Node>> stars = card->Stars();
    ui->HideAllWindows();
    for (const Ref<Node>& star : stars) {
        EXPECT_FALSE(star);
    }
}

} // namespace
