#pragma once

#include "game/arena/PowerUI.h"

namespace Fenwold {

class ClipPlayer;
class Cortege;

// The label of the cortege: its health (with a hit animation) and how many army places
// are occupied (current of maximum).
class PowerUICortege : public ComponentOf<PowerUICortege, PowerUI> {
public:
    /// @name Authored
    /// @{
    // An arrow's rectangle; nothing moves it.
    Ref<Fenwold::RectTransform> _rectArrowTransform;
    Ref<Text> _occupancyMax;
    Ref<Text> _occupancyCurrent;
    // The label's hit animation.
    Ref<ClipPlayer> animDamage;
    // Optional: the shipped label has neither, as nothing in the arena updates them.
    Ref<Text> _strenghtText;
    Ref<Text> _armyPowerText;
    /// @}

    // Stores the cortege (the owner must be one; the enemy flag is ignored), writes the save
    // record's armyCount as the maximum and as the current occupancy.
    void Initialize(Component& owner, bool enemyPowerUI) override;
    // The health, with the hit animation; the strength is not shown.
    void UpdateTexts(int healthStat, int strengthStat) override;
    void InitializeMaxOccupancy();
    // The health without the animation.
    void UpdateCortegeLvl(int health);
    void UpdateCortegeDamage(int strength);
    void UpdateArmyPower(int armyCount);
    void UpdateOccupancy(int currentOccupancy) override;

    Cortege* ParentWhosePower() const;

private:
    Ref<Cortege> _cortege;
};

} // namespace Fenwold
