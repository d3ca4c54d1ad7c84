#pragma once

#include "game/data/CreatureData.h"
#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Fenwold {

class FillableStar;
class Image;
class Node;
class Text;

// A creature card: one kind's name and, once the player has reached that kind, its portrait,
// health, damage, star row and power bar; a kind not reached yet shows the locked face.
//
// Reached means the kind's tier is at most the save record's lastUpgradeShooter for a ranged
// kind (rangeCreature 100 or more), lastUpgradeMelee otherwise.
//
// The star row has StarCount stars filled from the kind's starsCount (0..1): star i shows
// clamp(starsCount × StarCount − i, 0, 1), so 0.5 is one and a half stars and 1 all three.
// The power bar's fill is the kind's powerLevel (0..1). A locked card shows neither.
//
//   card.UpdateVisualTo(kind);
class CreatureInfo : public ComponentOf<CreatureInfo>, public UIBindable {
public:
    static constexpr int StarCount = 3;
    // From this rangeCreature up a kind counts as ranged for the card.
    static constexpr int RangedFrom = CreatureData::RangedFrom;

    /// @name Authored
    /// @{
    Ref<Image> _face;
    std::string _lockedBackground;
    Ref<Text> _creatureName;
    Ref<Image> _creaturePortrait;
    Ref<Node> _starParent;
    Ref<FillableStar> _starPrefab;
    Ref<Image> _fillPowerImage;
    Ref<Node> _fillBar;
    Ref<Node> _statsGroup;
    Ref<Text> _healthText;
    Ref<Text> _damageText;
    /// @}

    // Fills the card for `data` (nothing for nullptr). A card filled again (the unlock window's
    // one card) starts from its authored face each time.
    void UpdateVisualTo(const CreatureData* data);

    // The kind last shown, and whether it showed as reached.
    const CreatureData* Data() const { return _data; }
    bool Reached() const { return _reached; }
    // The star nodes of the row, in order.
    const std::vector<Ref<Node>>& Stars() const { return _stars; }

    // The stars go when the card is hidden.
    void OnDisable() override;
    void DescribeFields(UIFields& fields) override;

private:
    void ClearStars();
    void FillStars(float starsCount);

    std::vector<Ref<Node>> _stars;
    const CreatureData* _data = nullptr;
    bool _reached = false;
    // The face's authored picture, taken before the first fill changes it.
    std::string _faceSprite;
    bool _faceSpriteTaken = false;
};

} // namespace Fenwold
