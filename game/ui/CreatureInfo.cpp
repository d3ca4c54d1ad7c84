/*
 * Fills one creature card from a kind's data and the player's saved upgrade tiers. UpdateVisualTo
 * works out whether the kind is reached, then takes either the locked or the reached path; each
 * path sets the face, stats group and power bar outright, because one card may be filled again for
 * another kind. Star nodes are created per fill, so ClearStars has to come before FillStars, which
 * only appends.
 */
#include "game/ui/CreatureInfo.h"

#include "game/data/PlayerDataManager.h"
#include "game/ui/FillableStar.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Fenwold {

namespace {
void Show(const Ref<Node>& node, bool shown) {
    if (Node* n = node.Get()) {
        n->SetActive(shown);
    }
}
} // namespace

void CreatureInfo::UpdateVisualTo(const CreatureData* data) {
    if (!data) {
        return;
    }
    // Must come before the locked path overwrites the sprite. The flag stops a later fill from
    // saving the locked background as if it were the authored face.
    if (!_faceSpriteTaken && _face) {
        _faceSprite = _face->sprite;
        _faceSpriteTaken = true;
    }
    // Only the pointer is kept, so the kind has to outlive any use of Data().
    _data = data;
    const PlayerData& record = PlayerDataManager::SaveFile();
    const bool ranged = data->IsRangedKind();
    const int reachedTier = ranged ? record.lastUpgradeShooter : record.lastUpgradeMelee;
    _reached = data->tier <= reachedTier;
    if (Text* name = _creatureName.Get()) {
        name->text = data->displayName;
    }
    // Done before the locked path returns, so a card going from reached to locked also loses its
    // old row.
    ClearStars();
    Image* face = _face.Get();
    if (!_reached) {
        if (Image* portrait = _creaturePortrait.Get()) {
            portrait->SetEnabled(false);
        }
        Show(_statsGroup, false);
        if (face) {
            for (const auto& child : face->node().children()) {
                child->SetActive(false);
            }
            face->sprite = _lockedBackground;
        }
        Show(_fillBar, false);
        return;
    }
    // Reached: undo what a locked fill of this same card may have done.
    if (face) {
        face->sprite = _faceSprite;
        for (const auto& child : face->node().children()) {
            child->SetActive(true);
        }
    }
    if (Image* portrait = _creaturePortrait.Get()) {
        portrait->sprite = data->portrait;
        portrait->SetEnabled(true);
    }
    Show(_statsGroup, true);
    if (Text* health = _healthText.Get()) {
        health->text = std::to_string(data->stats.health);
    }
    if (Text* damage = _damageText.Get()) {
        damage->text = std::to_string(data->stats.damage);
    }
    FillStars(data->starsCount);
    Show(_fillBar, true);
    if (Image* power = _fillPowerImage.Get()) {
        power->SetFillAmount(data->powerLevel);
    }
}

void CreatureInfo::FillStars(float starsCount) {
    Scene* world = scene();
    const FillableStar* prefab = _starPrefab.Get();
    Node* parent = _starParent.Get();
    if (!world || !prefab || !parent) {
        return;
    }
    for (int i = 0; i < StarCount; ++i) {
        Node& star = world->Instantiate(prefab->node(), parent);
        star.SetName("Star " + std::to_string(i + 1));
        star.SetActive(true);
        if (FillableStar* fill = star.GetComponent<FillableStar>()) {
            // With starsCount 0.8 the product is 2.4, so the three stars get 1, 1 and 0.4; the
            // clamp keeps a passed star at 1 and an unreached one at 0.
            fill->FillImageTo(std::clamp(starsCount * StarCount - static_cast<float>(i), 0.0f, 1.0f));
        }
        _stars.push_back(Ref<Node>(&star));
    }
}

void CreatureInfo::ClearStars() {
    // Without a scene nothing can be destroyed, but the references are still dropped.
    if (Scene* world = scene()) {
        for (const Ref<Node>& star : _stars) {
            if (Node* node = star.Get()) {
                world->Destroy(node);
            }
        }
    }
    _stars.clear();
}

// Showing the card again does not bring the stars back; that takes another UpdateVisualTo.
void CreatureInfo::OnDisable() {
    ClearStars();
}

void CreatureInfo::DescribeFields(UIFields& fields) {
    fields.Reference("_face", _face)
        .Sprite("_lockedBackground", _lockedBackground)
        .Reference("_creatureName", _creatureName)
        .Reference("_creaturePortrait", _creaturePortrait)
        .Reference("_starParent", _starParent)
        .Reference("_starPrefab", _starPrefab)
        .Reference("_fillPowerImage", _fillPowerImage)
        .Reference("_fillBar", _fillBar)
        .Reference("_statsGroup", _statsGroup)
        .Reference("_healthText", _healthText)
        .Reference("_damageText", _damageText);
}

} // namespace Fenwold
