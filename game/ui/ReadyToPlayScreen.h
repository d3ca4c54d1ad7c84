#pragma once

#include "game/ui/UIScreen.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"

#include <string>

namespace Fenwold {

class Button;
class ClipPlayer;
class CompanionShop;
class Image;
class Node;
class RectTransform;
class StatsRealGroup;
class Text;

// The lobby screen: coins, the level label, the play button and its pulse, the three
// upgrade buttons with their prices, the cortege stats, and the buttons of the creature
// catalogue and the settings window. The game controller fills the labels and binds the
// buttons at boot.
//
// Each time it is shown: its sequences are stopped, the play button's rectangle is taken,
// the pulse starts and the upgrade group is shown or hidden by `armyPlace`. When it first
// starts (once per scene load) `rotatePlaceBtn` gets a handler that disables that button.
class ReadyToPlayScreen : public ComponentOf<ReadyToPlayScreen, UIScreen> {
public:
    // Authored, in declaration order.
    std::string _normal;
    std::string _new;
    Ref<Node> _cortageBtns;
    Ref<ClipPlayer> _startFollowCameraAnimation;
    Ref<Button> tapToPlay;
    Ref<Button> cortageHealtBtn;
    Ref<Button> cortageDamageBtn;
    Ref<Button> armyTierUpgradeBtn;
    Ref<Text> cortageShieldCost;
    Ref<Text> cortageStrengthCost;
    Ref<Text> armyUPCost;
    Ref<Image> showCreaturesIcon;
    Ref<Button> showCreatures;
    Ref<Button> settings;
    Ref<Text> coinsText;
    Ref<Text> levelNumber;
    Ref<StatsRealGroup> statsRealGroup;
    Ref<Node> statsGroup;
    Ref<Button> rotatePlaceBtn;
    bool armyPlace = true;
    // The companion control (optional).
    Ref<CompanionShop> companionShop;

    // Plays the camera's start-of-arena clip once (nothing when it is not set).
    void StartCameraAnim();
    // Shows or hides the upgrade group.
    void ShowArmyItems(bool showArmy);
    // coinsText = the save record's coins in the short count form.
    void UpdateCoinsCount();
    // The creatures button's icon: `_new` when a new card waits, else `_normal`.
    void ToggleUnlockTo(bool toggle);
    // The play button's pulse, frame by frame: scale x and y from 1 up to 1.1 by 0.001 a
    // frame, hold 0.5 s, back down to 1, hold 0.5 s, again, for as long as the screen is shown.
    Sequence WobleRoutine();

    // The play button's rectangle as taken when the screen was last shown.
    RectTransform* tapToPlayBtn() const { return _tapToPlayBtn.Get(); }

    void OnEnable() override;
    void Start() override;
    void DescribeFields(UIFields& fields) override;

private:
    Ref<RectTransform> _tapToPlayBtn;
};

} // namespace Fenwold
