/*
 * Writes the cortege label's numbers into its texts. Each one passes through Write, which skips a
 * text that is not assigned, so a layout may leave some out. The two occupancy numbers start from
 * the save record and the rest come from callers. Health is floored at 0 on both of its paths, and
 * of these only UpdateTexts plays the hit clip.
 */
#include "game/ui/PowerUICortege.h"

#include "game/arena/Cortege.h"
#include "game/data/PlayerDataManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Fenwold {

namespace {

void Write(const Ref<Text>& label, int number) {
    if (Text* text = label.Get()) {
        text->text = std::to_string(number);
    }
}

} // namespace

void PowerUICortege::Initialize(Component& owner, bool /*enemyPowerUI*/) {
    // An owner of another type makes the cast give nullptr; the occupancy texts are filled all the
    // same.
    _cortege = dynamic_cast<Cortege*>(&owner);
    InitializeMaxOccupancy();
    UpdateOccupancy(PlayerDataManager::SaveFile().armyCount);
}

void PowerUICortege::InitializeMaxOccupancy() {
    Write(_occupancyMax, PlayerDataManager::SaveFile().armyCount);
}

// Health past its end is no health: a killing blow larger than what was left shows 0.
void PowerUICortege::UpdateTexts(int healthStat, int /*strengthStat*/) {
    Write(_healthAmt, std::max(0, healthStat));
    if (ClipPlayer* clip = animDamage.Get()) {
        clip->Play();
    }
}

void PowerUICortege::UpdateCortegeLvl(int health) {
    Write(_healthAmt, std::max(0, health));
}

void PowerUICortege::UpdateCortegeDamage(int strength) {
    Write(_strenghtText, strength);
}

void PowerUICortege::UpdateArmyPower(int armyCount) {
    Write(_armyPowerText, armyCount);
}

void PowerUICortege::UpdateOccupancy(int currentOccupancy) {
    Write(_occupancyCurrent, currentOccupancy);
}

Cortege* PowerUICortege::ParentWhosePower() const {
    return _cortege.Get();
}

} // namespace Fenwold
