/*
 * Drives the creature catalogue through the booted interface, mostly by tapping the buttons a
 * player would use, and reads back the listed cards and the tab colours. The expected lists come
 * from the creature config, so they follow its content. Opening from the lobby button starts on
 * the melee chain, while showing the window directly keeps the tab used last; the tests hold these
 * two routes apart.
 */
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/UIPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

class ShowCreaturesWindowTest : public InterfaceSceneFixture {
protected:
    void SetUp() override {
        InterfaceSceneFixture::SetUp();
        Boot();
        lobby = ui->GetScreen<ReadyToPlayScreen>();
        catalogue = ui->GetWindow<ShowCreaturesWindow>();
        // A failed assertion in SetUp skips the test body, so the tests can use both pointers
        // without checking them.
        ASSERT_TRUE(lobby && catalogue);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        for (const CreatureInfo* card : catalogue->Cards()) {
            // A card without data becomes "?", so it shows up as a mismatch in the compared lists
            // instead of a null access.
            ids.push_back(card->Data() ? card->Data()->creatureID : "?");
        }
        return ids;
    }
    static std::vector<std::string> Chain(const std::vector<const CreatureData*>& kinds) {
        std::vector<std::string> ids;
        for (const CreatureData* kind : kinds) {
            ids.push_back(kind->creatureID);
        }
        return ids;
    }
    bool Open() const { return catalogue->node().activeSelf(); }
    // The tab drawn lit, the other dimmed: "melee", "ranged", or "?" for anything else.
    std::string LitTab() const {
        // Tabs are told apart by their image's exact colour. Both must match, so two lit tabs or
        // two dim ones give "?".
        const auto face = [](const Ref<Button>& tab) { return tab->node().GetComponent<Image>()->color; };
        const glm::vec4 melee = face(catalogue->meleeBtn);
        const glm::vec4 ranged = face(catalogue->rangedBtn);
        if (melee == ShowCreaturesWindow::LitTab && ranged == ShowCreaturesWindow::DimTab) {
            return "melee";
        }
        if (ranged == ShowCreaturesWindow::LitTab && melee == ShowCreaturesWindow::DimTab) {
            return "ranged";
        }
        return "?";
    }

    ReadyToPlayScreen* lobby = nullptr;
    ShowCreaturesWindow* catalogue = nullptr;
};

TEST_F(ShowCreaturesWindowTest, TheCatalogueAlwaysOpensOnTheMeleeChain) {
    const auto melee = Chain(config->creatures.meleeCreaturesVisuals);
    const auto ranged = Chain(config->creatures.rangedCreaturesVisuals);
    // Marks an unlock first, so the check for the _normal sprite below covers the icon after an
    // unlock and a tap.
    lobby->ToggleUnlockTo(true);
    TapOn(*lobby->showCreatures);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Listed(), melee) << "every kind of the chain, the last one too";
    EXPECT_EQ(LitTab(), "melee");
    EXPECT_EQ(lobby->showCreaturesIcon->sprite, lobby->_normal);

    TapOn(*catalogue->rangedBtn);
    EXPECT_EQ(Listed(), ranged);
    EXPECT_EQ(LitTab(), "ranged");
    // Closed while ranged is showing, so the melee list after the next tap proves that the lobby
    // button resets the tab.
    TapOn(*catalogue->exitBtn);
    EXPECT_FALSE(Open());

    TapOn(*lobby->showCreatures);
    EXPECT_EQ(Listed(), melee);
    EXPECT_EQ(LitTab(), "melee");
    TapOn(*catalogue->rangedBtn);
    TapOn(*catalogue->meleeBtn);
    EXPECT_EQ(Listed(), melee);
    EXPECT_EQ(LitTab(), "melee");
}

TEST_F(ShowCreaturesWindowTest, ShowingTheWindowRepeatsTheLastTabsChain) {
    TapOn(*lobby->showCreatures);
    TapOn(*catalogue->rangedBtn);
    // Hides and shows the window without the exit or lobby buttons, the route on which the ranged
    // tab must survive.
    ui->HideAllWindows();
    ui->LightUpWindow<ShowCreaturesWindow>();
    EXPECT_EQ(Listed(), Chain(config->creatures.rangedCreaturesVisuals));
}

TEST_F(ShowCreaturesWindowTest, AFreshPlayerHasReachedOnlyTheFirstKinds) {
    TapOn(*lobby->showCreatures);
    const std::vector<CreatureInfo*> cards = catalogue->Cards();
    // Stops the test before the indexing below if the chain's length changes.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->Reached());
    EXPECT_FALSE(cards[1]->Reached());
    EXPECT_FALSE(cards[2]->Reached());
    // The cards' labels are listed under their own names.
    bool named = false;
    // The path holds the creature's id and the text its display name, so both must belong to the
    // same card.
    for (const auto& [path, text] : UIPaths::ShownLabels(*ui)) {
        named = named || (path == "ShowCreaturesWindow/Panel/List/Cards/Card " +
                                      cards[0]->Data()->creatureID + "/Name" &&
                          text == cards[0]->Data()->displayName);
    }
    EXPECT_TRUE(named);
}

TEST_F(ShowCreaturesWindowTest, AKindWithoutANextKindIsAChainOfOneCard) {
    ui->LightUpWindow<ShowCreaturesWindow>();
    const CreatureData* goblin = config->FindCreature("Goblin");
    ASSERT_NE(goblin, nullptr);
    // A premise about the content: if Goblin gains an upgrade, this test needs another kind that
    // ends its chain.
    ASSERT_EQ(goblin->upgradedCreature, nullptr);
    // Replaces the longer melee list that opening the window had filled in.
    catalogue->ShowMelee(goblin);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Goblin"});
}

} // namespace
