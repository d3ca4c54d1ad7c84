/*
 * Runs the lobby's purchases, their price labels and the creature windows. A purchase takes its
 * price from the save record, pays through TryToBuy, raises the record and then draws the labels
 * again from the new values, so that order matters. A label's PriceTag carries the same price as
 * its text and also shows a refusal. The unlocked card is a sequence spread over many frames; it
 * holds references that can become empty and checks the window and the lobby again after its
 * waits.
 */
#include "game/flow/LobbyShop.h"

#include "game/arena/CompanionHealer.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/Cortege.h"
#include "game/arena/PreparationGame.h"
#include "game/army/CreatureManager.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/PriceTag.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockedCardWindow.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fenwold {

int LobbyShop::GetPrice(int boughtCount) const {
    const float base = static_cast<float>(_config->creatureCostProgression.GetPriceForCount(boughtCount));
    // Rounded down before the range checks: 25 at a multiplier of 1.5 is 37.5 and costs 37. NaN
    // needs its own test below, because it fails both comparisons and would reach the cast, where
    // the conversion is undefined.
    const float price = std::floor(base * GameManagerStatics::priceMult);
    // A price is never below 0 (that would be a free upgrade with coins to spare) and stops
    // at the top of the int range rather than wrapping.
    if (std::isnan(price) || price <= 0.0f) {
        return 0;
    }
    // The limit is 2 to the power 31, which a float holds exactly, while INT_MAX would be rounded
    // up to it. The largest float below it is 2147483520, so what passes this test fits the cast.
    if (price >= 2147483648.0f) {
        return INT_MAX;
    }
    return static_cast<int>(price);
}

// Either takes the whole price and refreshes the coin display, or takes nothing and returns false.
// Showing the refusal is left to the caller, who knows which label was tapped.
bool LobbyShop::TryToBuy(int price) const {
    if (!PlayerDataManager::CanSpendCoins(price)) {
        return false;
    }
    PlayerDataManager::SpendCoins(price);
    RefreshCoins();
    return true;
}

bool LobbyShop::HasFurtherTier() const {
    const int tiers = static_cast<int>(_config->creatures.meleeCreaturesVisuals.size());
    // Levels count from 0. With five tiers, level 3 gives 4 < 5 and can still rise; level 4 gives
    // 5 < 5 and is the last.
    return PlayerDataManager::SaveFile().armyLevel + 1 < tiers;
}

// The preparation scene's own cortege data comes first; the configured data steps in when there is
// no preparation game or it carries none. The level comes from the save record, so a call after an
// upgrade gives the new figure.
int LobbyShop::CalculateHpCortege() const {
    const PreparationGame* preparation = _container->PreparationGame();
    const CortegeData* cortege =
        preparation && preparation->CortegeData() ? preparation->CortegeData() : &_config->cortege;
    return Extensions::LinearCount(cortege->HealthBasic, cortege->HealthMultiplier,
                                   PlayerDataManager::SaveFile().cortegeHealth);
}

// Picks its data as CalculateHpCortege does, but follows the separate cortegePower level.
int LobbyShop::CalculateDgCortege() const {
    const PreparationGame* preparation = _container->PreparationGame();
    const CortegeData* cortege =
        preparation && preparation->CortegeData() ? preparation->CortegeData() : &_config->cortege;
    return Extensions::LinearCount(cortege->DamageBasic, cortege->DamageMultimpier,
                                   PlayerDataManager::SaveFile().cortegePower);
}

int LobbyShop::CalculateDgPlayer() const {
    const PlayerData& data = PlayerDataManager::SaveFile();
    const auto& stats = _config->creatures.GetArmyStats();
    // The level comes from the save record and is used as an index below, so one outside the stats
    // table gives 0 instead of a read past its ends.
    if (data.armyLevel < 0 || data.armyLevel >= static_cast<int>(stats.size())) {
        return 0;
    }
    return Extensions::LinearCount(0, stats[static_cast<std::size_t>(data.armyLevel)].damage, data.armyCount);
}

void LobbyShop::RefreshCoins() const {
    With(_container->UI(), [](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.UpdateCoinsCount(); });
    });
}

void LobbyShop::BuyCortegeHealth() const {
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().cortegeHealth))) {
        Refuse(&ReadyToPlayScreen::cortageShieldCost);
        return;
    }
    // The record is raised before anything is drawn: the price and the health figure below are
    // both worked out from it again, and drawn earlier they would still show the level just left.
    PlayerDataManager::OnUpgradeCortegeHealth();
    PlayerDataManager::OnUpgradeCortege();
    // The lobby cortege takes its new level: tank model and armour.
    With(_container->PreparationGame(), [](PreparationGame& preparation) {
        With(preparation.GetCortege(), [](Cortege& cortege) { cortege.Init(false); });
    });
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [this](ReadyToPlayScreen& lobby) {
            ShowPrice(lobby.cortageShieldCost, GetPrice(PlayerDataManager::SaveFile().cortegeHealth));
            With(lobby.statsRealGroup.Get(),
                 [this](StatsRealGroup& stats) { stats.UpdateHP(CalculateHpCortege()); });
        });
    });
}

// Follows the same course as BuyCortegeHealth on its own level, without setting up the lobby
// cortege again.
void LobbyShop::BuyCortegeDamage() const {
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().cortegePower))) {
        Refuse(&ReadyToPlayScreen::cortageStrengthCost);
        return;
    }
    PlayerDataManager::OnUpgradeCortegePower();
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetScreen<ReadyToPlayScreen>(), [this](ReadyToPlayScreen& lobby) {
            ShowPrice(lobby.cortageStrengthCost, GetPrice(PlayerDataManager::SaveFile().cortegePower));
            With(lobby.statsRealGroup.Get(),
                 [this](StatsRealGroup& stats) { stats.UpdateDgCortege(CalculateDgCortege()); });
        });
    });
}

void LobbyShop::BuyArmyTier() const {
    UIManager* ui = _container->UI();
    ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    // Tested before the price is even worked out, because a payment made for a missing tier would
    // not be given back.
    if (!HasFurtherTier()) {
        // No tier left: nothing is taken (the button reads FULL and is off from the boot on).
        if (lobby) {
            ShowArmyTierPrice(*lobby);
        }
        return;
    }
    if (!TryToBuy(GetPrice(PlayerDataManager::SaveFile().armyLevel))) {
        Refuse(&ReadyToPlayScreen::armyUPCost);
        return;
    }
    PlayerDataManager::OnUpArmyLevel();
    With(_container->Creatures(),
         [this](CreatureManager& creatures) { creatures.UpdateArmy(_config->creatures); });
    // The purchase is complete by now, with or without a lobby screen; only the display depends on
    // it.
    if (lobby) {
        ShowArmyTierPrice(*lobby);
        With(lobby->statsRealGroup.Get(),
             [this](StatsRealGroup& stats) { stats.UpdateDgUnit(CalculateDgPlayer()); });
    }
}

bool LobbyShop::CompanionInPlay() const {
    const CompanionManager* companions = _container->Companion();
    const CompanionHealer* shown = companions ? companions->ShownCompanion() : nullptr;
    // A companion that is still shown but has no time left does not count, so a new one can then
    // be bought.
    return shown && shown->PlayTime() > 0.0f;
}

// Nothing here gives coins back, so the state, the manager and its room for a companion are
// checked before TryToBuy.
void LobbyShop::BuyCompanion() const {
    CompanionManager* companions = _container->Companion();
    // One companion at a time: while one has time left a tap takes no coins.
    if (GameManagerStatics::State != GameState::READY_TO_PLAY || !companions ||
        !companions->CanAddCompanion() || CompanionInPlay()) {
        return;
    }
    if (!TryToBuy(_config->companion.price)) {
        const UIManager* ui = _container->UI();
        const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
        const CompanionShop* shop = lobby ? lobby->companionShop.Get() : nullptr;
        // Done by hand because Refuse reaches only labels that are members of the lobby screen
        // itself, and this one belongs to the shop.
        if (Text* cost = shop ? shop->cost.Get() : nullptr) {
            PriceTag::Of(*cost).Refuse();
        }
        return;
    }
    companions->AddCompanion();
    // The time is recorded only when a companion is really there, since ResumeCompanion would
    // otherwise bring one back from the record.
    if (companions->isSpawned) {
        PlayerDataManager::CompanionSaveRemainingTime(_config->companion.healer.timePlay);
    }
    ShowCompanionShop();
}

// While a companion has time left the control is off and says so in place of its price; it
// comes back once the companion's time is spent in a level.
void LobbyShop::ShowCompanionShop() const {
    const UIManager* ui = _container->UI();
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    CompanionShop* shop = lobby ? lobby->companionShop.Get() : nullptr;
    if (!shop) {
        return;
    }
    // Read once, so that the button, the text and the tag agree with each other.
    const bool inPlay = CompanionInPlay();
    if (Button* buy = shop->buyBtn.Get()) {
        buy->interactable = !inPlay;
    }
    if (Text* cost = shop->cost.Get()) {
        cost->text = inPlay ? std::string(CompanionInPlayText)
                            : Extensions::ToSimplifiedCount(_config->companion.price);
        // The label holds words and no price while a companion is in play, so the tag is set to 0
        // to match.
        PriceTag::Of(*cost).price = inPlay ? 0 : _config->companion.price;
    }
}

void LobbyShop::ResumeCompanion() const {
    const float saved = PlayerDataManager::SaveFile().companionTime;
    // Written as a negated comparison so that NaN is turned away together with 0 and negative
    // times.
    if (!(saved > 0.0f)) {
        return;
    }
    // No companion stays longer than a fresh one: an edited record cannot grant one for ever.
    With(_container->Companion(), [&](CompanionManager& companions) {
        // With a full time of 60, a saved 20 resumes with 20 and a saved 500 with 60.
        companions.AddCompanion(std::min(saved, _config->companion.healer.timePlay));
    });
}

// A price for a tier that does not exist would only invite a tap that takes nothing.
void LobbyShop::ShowArmyTierPrice(ReadyToPlayScreen& lobby) const {
    if (HasFurtherTier()) {
        ShowPrice(lobby.armyUPCost, GetPrice(PlayerDataManager::SaveFile().armyLevel));
        return;
    }
    With(lobby.armyTierUpgradeBtn.Get(), [](Button& button) { button.interactable = false; });
    // Sets the tag's price to 0 but also writes that 0 as text, so the word has to be set after
    // it.
    ShowPrice(lobby.armyUPCost, 0);
    SetText(lobby.armyUPCost, "FULL");
}

// Text and tag are written together: the text may be shortened for display, while the tag keeps
// the exact number.
void LobbyShop::ShowPrice(const Ref<Text>& label, int price) {
    if (Text* text = label.Get()) {
        text->text = Extensions::ToSimplifiedCount(price);
        PriceTag::Of(*text).price = price;
    }
}

// The label is named by a pointer to member, so a caller need not find the lobby screen first;
// without a screen or a label nothing happens.
void LobbyShop::Refuse(Ref<Text> ReadyToPlayScreen::*label) const {
    const UIManager* ui = _container->UI();
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    if (Text* text = lobby ? (lobby->*label).Get() : nullptr) {
        PriceTag::Of(*text).Refuse();
    }
}

void LobbyShop::ShowCatalogue() const {
    UIManager* ui = _container->UI();
    if (!ui) {
        return;
    }
    ui->LightUpWindow<ShowCreaturesWindow>();
    With(ui->GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.ToggleUnlockTo(false); });
    // Comes last so that the catalogue ends on the melee tab, whichever tab's callback the window
    // still held from before.
    ShowMeleeTab();
}

void LobbyShop::ShowMeleeTab() const {
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetWindow<ShowCreaturesWindow>(), [this](ShowCreaturesWindow& catalogue) {
            // The melee list must have at least one entry, as front() on an empty vector is
            // undefined.
            const CreatureData* first = _config->creatures.meleeCreaturesVisuals.front();
            catalogue.ShowMelee(first);
            // The callback is stored in the window and outlives this call, so it captures a
            // reference it can test. The creature pointer is captured plainly and must stay valid
            // for as long as the callback does.
            const Ref<ShowCreaturesWindow> window(&catalogue);
            catalogue.OnWindowShow = [window, first] {
                if (window) {
                    window->ShowMelee(first);
                }
            };
        });
    });
}

// Replaces the same OnWindowShow callback that ShowMeleeTab sets, so the tab chosen last is the
// one the window shows when it opens again. The ranged list must not be empty either.
void LobbyShop::ShowRangedTab() const {
    With(_container->UI(), [this](UIManager& ui) {
        With(ui.GetWindow<ShowCreaturesWindow>(), [this](ShowCreaturesWindow& catalogue) {
            const CreatureData* first = _config->creatures.rangedCreaturesVisuals.front();
            catalogue.ShowRanged(first);
            const Ref<ShowCreaturesWindow> window(&catalogue);
            catalogue.OnWindowShow = [window, first] {
                if (window) {
                    window->ShowRanged(first);
                }
            };
        });
    });
}

void LobbyShop::HideWindows() const {
    With(_container->UI(), [](UIManager& ui) { ui.HideAllWindows(); });
}

void LobbyShop::CollectOfflineIncome() const {
    PlayerDataManager::AddCoins(_game._income);
    RefreshCoins();
    HideWindows();
}

// INT_MAX / 2 is 1073741823, whose double, 2147483646, still fits. An income one higher would
// overflow, so from there on INT_MAX is paid.
void LobbyShop::CollectOfflineIncomeDoubled() const {
    // Twice the amount, kept within the int range.
    PlayerDataManager::AddCoins(_game._income > INT_MAX / 2 ? INT_MAX : 2 * _game._income);
    RefreshCoins();
    HideWindows();
}

namespace {
// The presentation belongs to the lobby: once the lobby screen is gone (Play, a reload) it
// ends where it stands and never shows over the arena.
bool InLobby(const Ref<ManagerContainer>& container) {
    UIManager* ui = container ? container->UI() : nullptr;
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    return lobby && lobby->node().activeSelf();
}

// The early way out of the presentation. It accepts a window that is already gone and switches off
// this one alone, leaving other windows as they are.
void Close(const Ref<UnlockedCardWindow>& window) {
    if (UnlockedCardWindow* card = window.Get()) {
        card->OfferClose(false);
        card->node().SetActive(false);
    }
}
} // namespace

// The container is taken by value because a coroutine copies its parameters into its own frame; a
// reference could dangle after the first wait. The data pointer is used after that wait too, so
// the creature data must outlive it.
Sequence LobbyShop::ShowUnlockedRoutine(Ref<ManagerContainer> container, const CreatureData* data) {
    if (!data) {
        co_return;
    }
    co_await WaitForSeconds(1.0f);
    UIManager* ui = container ? container->UI() : nullptr;
    if (!ui || !InLobby(container)) {
        co_return;
    }
    ui->LightUpWindow<UnlockedCardWindow>();
    const Ref<UnlockedCardWindow> window(ui->GetWindow<UnlockedCardWindow>());
    if (!window) {
        co_return;
    }
    // Cleared before the show begins, so a close request left from an earlier card does not end
    // this one.
    window->closeRequested = false;
    window->OfferClose(false);
    if (CreatureInfo* card = window->creatureCard.Get()) {
        card->UpdateVisualTo(data);
        card->node().SetLocalScale(glm::vec3(2.0f));
        if (RectTransform* rect = card->node().GetComponent<RectTransform>()) {
            rect->anchoredPosition = glm::vec2(0.0f);
        }
    }
    if (CanvasGroup* group = window->Group()) {
        group->alpha = 0.0f;
    }
    // Four steps of 0.3 every 0.1 s: the fourth reaches full opacity.
    for (;;) {
        CanvasGroup* group = window ? window->Group() : nullptr;
        // The opacity runs 0.3, 0.6, 0.9 and then 1, because min caps the last step, so the test
        // is met. A missing group ends the fade as well: the show goes on if the window is still
        // there and stops below if it is not.
        if (!group || group->alpha >= 1.0f) {
            break;
        }
        co_await WaitForSeconds(0.1f);
        // The lobby may have closed during the wait, so it is checked before the card is made any
        // more visible.
        if (!InLobby(container)) {
            Close(window);
            co_return;
        }
        if (CanvasGroup* shown = window ? window->Group() : nullptr) {
            shown->alpha = std::min(1.0f, shown->alpha + 0.3f);
        }
    }
    if (!window) {
        co_return;
    }
    window->StartAnim();
    // Four seconds of show; from a moment after it appears to the end of its flight, a tap
    // closes it.
    const double shownAt = Time::time();
    // Closing is not offered during this wait, but the time counts towards the four seconds: a
    // minimum of 1 s would leave 3 s in which a tap is heard.
    co_await WaitForSeconds(UnlockedCardWindow::MinimumShown);
    if (window && InLobby(container)) {
        window->OfferClose(true);
        // Checked once a frame. Taking DueTolerance off the limit lets a frame that lands a hair
        // short of four seconds end the show, instead of waiting for one more.
        while (window && !window->closeRequested && InLobby(container) &&
               Time::time() - shownAt < 4.0 - Time::DueTolerance) {
            co_await WaitNextFrame();
        }
    }
    // The loop ends for several reasons; this sorts them. A lost window or lobby stops the
    // presentation, while a tap or the elapsed time goes on to the shrink.
    if (!window || !InLobby(container)) {
        Close(window);
        co_return;
    }
    // The shrink and the flight end at once on a close tap.
    co_await window->ShrinkRoutine();
    if (!window || !InLobby(container)) {
        Close(window);
        co_return;
    }
    // Starts only after the shrink has finished, and the lobby is checked again after each of the
    // two.
    co_await window->MovementRoutine();
    if (!InLobby(container)) {
        Close(window);
        co_return;
    }
    window->OfferClose(false);
    // Only a presentation that ran to its end gets here. It hides all windows and passes true to
    // ToggleUnlockTo, the opposite of what ShowCatalogue passes; the early exits do neither.
    With(container ? container->UI() : nullptr, [](UIManager& ui) {
        ui.HideAllWindows();
        With(ui.GetScreen<ReadyToPlayScreen>(), [](ReadyToPlayScreen& lobby) { lobby.ToggleUnlockTo(true); });
    });
}

} // namespace Fenwold
