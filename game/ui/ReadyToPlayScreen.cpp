/*
 * Runs the lobby screen's own behaviour: the play button's pulse, the coin label, the creatures
 * icon and the visibility of the upgrade group. OnEnable restarts the pulse and applies armyPlace,
 * while the other updates wait for a caller. Apart from the play button inside the pulse's reset
 * steps, references are tested before use, so a missing control just skips its step.
 */
#include "game/ui/ReadyToPlayScreen.h"

#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/UIFields.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void ReadyToPlayScreen::StartCameraAnim() {
    if (_startFollowCameraAnimation) {
        _startFollowCameraAnimation->Play();
    }
}

void ReadyToPlayScreen::ShowArmyItems(bool showArmy) {
    if (_cortageBtns) {
        _cortageBtns->SetActive(showArmy);
    }
}

void ReadyToPlayScreen::UpdateCoinsCount() {
    if (coinsText) {
        coinsText->text = Extensions::ToSimplifiedCount(PlayerDataManager::SaveFile().coinsCount);
    }
}

void ReadyToPlayScreen::ToggleUnlockTo(bool toggle) {
    if (showCreaturesIcon) {
        showCreaturesIcon->sprite = toggle ? _new : _normal;
    }
}

// An endless sequence that ends by itself only when the play button is gone. Each leg takes about
// 100 frames (0.1 / 0.001), so its duration follows the frame rate: roughly 1.7 s at 60 frames per
// second. Only the two holds are timed in seconds.
Sequence ReadyToPlayScreen::WobleRoutine() {
    constexpr float step = 0.001f;
    constexpr float top = 1.1f;
    // The button is read again after every wait: the layout may drop it meanwhile.
    auto scale = [this]() -> Node* { return tapToPlay ? &tapToPlay->node() : nullptr; };
    for (;;) {
        if (!scale()) {
            co_return;
        }
        // Starts from exactly 1, so a pulse stopped halfway by OnEnable does not carry its scale
        // into the next one.
        scale()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Only x is tested; y takes the same steps from the same start, and z stays at 1.
        while (scale() && scale()->localScale().x < top) {
            co_await WaitForEndOfFrame();
            if (Node* button = scale()) {
                button->SetLocalScale(button->localScale() + glm::vec3(step, step, 0.0f));
            }
        }
        if (!scale()) {
            co_return;
        }
        // Repeated float additions can end slightly past 1.1, so the peak is set exactly before
        // the hold.
        scale()->SetLocalScale({top, top, 1.0f});
        co_await WaitForSeconds(0.5f);
        while (scale() && scale()->localScale().x > 1.0f) {
            co_await WaitForEndOfFrame();
            if (Node* button = scale()) {
                button->SetLocalScale(button->localScale() - glm::vec3(step, step, 0.0f));
            }
        }
        if (!scale()) {
            co_return;
        }
        scale()->SetLocalScale({1.0f, 1.0f, 1.0f});
        co_await WaitForSeconds(0.5f);
        // And again, from the top: a new round of the same pulse.
    }
}

void ReadyToPlayScreen::OnEnable() {
    // Must come before StartSequence: a pulse still running from an earlier showing would
    // otherwise step the same scale alongside the new one.
    StopAllSequences();
    _tapToPlayBtn = tapToPlay ? tapToPlay->node().GetComponent<RectTransform>() : nullptr;
    StartSequence(WobleRoutine());
    ShowArmyItems(armyPlace);
}

void ReadyToPlayScreen::Start() {
    if (rotatePlaceBtn) {
        rotatePlaceBtn->onClick.Add(this, [this] {
            // The reference is tested again at the click, since it may have emptied after the
            // handler was added.
            if (rotatePlaceBtn) {
                rotatePlaceBtn->SetEnabled(false);
            }
        });
    }
}

void ReadyToPlayScreen::DescribeFields(UIFields& fields) {
    // The two icons are kept as sprite strings, and ToggleUnlockTo copies one of them into the
    // image.
    fields.Sprite("_normal", _normal)
        .Sprite("_new", _new)
        .Reference("_cortageBtns", _cortageBtns)
        // The camera's clip lives in the scene, not in the layout: the scene builder sets it.
        .Reference("_startFollowCameraAnimation", _startFollowCameraAnimation, UIFields::Optional)
        .Reference("tapToPlay", tapToPlay)
        .Reference("cortageHealtBtn", cortageHealtBtn)
        .Reference("cortageDamageBtn", cortageDamageBtn)
        .Reference("armyTierUpgradeBtn", armyTierUpgradeBtn)
        .Reference("cortageShieldCost", cortageShieldCost)
        .Reference("cortageStrengthCost", cortageStrengthCost)
        .Reference("armyUPCost", armyUPCost)
        .Reference("showCreaturesIcon", showCreaturesIcon)
        .Reference("showCreatures", showCreatures)
        .Reference("settings", settings)
        .Reference("coinsText", coinsText)
        .Reference("levelNumber", levelNumber)
        .Reference("statsRealGroup", statsRealGroup)
        .Reference("statsGroup", statsGroup, UIFields::Optional)
        .Reference("rotatePlaceBtn", rotatePlaceBtn)
        .Flag("armyPlace", armyPlace, UIFields::Optional)
        .Reference("companionShop", companionShop, UIFields::Optional);
}

} // namespace Fenwold
