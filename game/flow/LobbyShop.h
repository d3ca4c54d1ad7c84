#pragma once

#include "game/flow/FlowPart.h"
#include "platform/loop/Sequence.h"

namespace Fenwold {

class CreatureData;
class ReadyToPlayScreen;

// The lobby's purchases and windows: the prices of the upgrades, the purchases of the
// cortege's health and damage, the army's next tier and the companion, the lobby's figures,
// the creature catalogue, the offline income's collection and the card of a newly unlocked
// creature.
class LobbyShop : public FlowPart {
public:
    using FlowPart::FlowPart;

    // The price of the next upgrade after `boughtCount` of them: the cost progression's price
    // times priceMult in single precision, rounded down, within 0 .. INT_MAX (a huge count
    // gives the highest price, never a wrapped or negative one).
    int GetPrice(int boughtCount) const;
    // Too few coins: false, nothing changes. Otherwise spends the price (nothing for 0 or
    // less), refreshes the lobby's coin label and returns true.
    bool TryToBuy(int price) const;
    // A tier above the save record's armyLevel exists.
    bool HasFurtherTier() const;
    // The lobby's stat figures: cortege health and damage, the army's damage.
    int CalculateHpCortege() const;
    int CalculateDgCortege() const;
    int CalculateDgPlayer() const;

    /// @name Lobby buttons
    /// @{
    void BuyCortegeHealth() const;
    void BuyCortegeDamage() const;
    void BuyArmyTier() const;
    // A fresh companion for the content's price, once per scene and never while one has
    // time left (the control is off then); its full time goes into the save record with the
    // purchase, so quitting before the level loses nothing.
    void BuyCompanion() const;
    void ShowCatalogue() const;
    void ShowMeleeTab() const;
    void ShowRangedTab() const;
    void HideWindows() const;
    void CollectOfflineIncome() const;
    void CollectOfflineIncomeDoubled() const;
    /// @}

    // A companion time left in the save record comes back at every boot, in the lobby
    // before the next level, so the control shows it and it flies into the level.
    void ResumeCompanion() const;
    // A bought or resumed companion still has time.
    bool CompanionInPlay() const;
    // The companion control: its price and on, or CompanionInPlayText and off.
    void ShowCompanionShop() const;
    // What the companion control shows in place of its price while a companion has time.
    static constexpr const char* CompanionInPlayText = "ACTIVE";
    // The price of the next tier, or "FULL" on a button turned off once no tier is left.
    void ShowArmyTierPrice(ReadyToPlayScreen& lobby) const;
    // An upgrade's price on its label, which turns red while the coins do not reach it.
    static void ShowPrice(const Ref<Text>& label, int price);
    void RefreshCoins() const;

    // The unlock presentation, run by the controller: the window and its card are read
    // through references after every wait.
    static Sequence ShowUnlockedRoutine(Ref<ManagerContainer> container, const CreatureData* data);

private:
    // A tap the coins could not pay: the lobby's price label shakes and sounds a refusal.
    void Refuse(Ref<Text> ReadyToPlayScreen::*label) const;
};

} // namespace Fenwold
