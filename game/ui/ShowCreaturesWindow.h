#pragma once

#include "game/data/CreatureData.h"
#include "game/ui/UIWindow.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Fenwold {

class Button;
class CreatureInfo;
class Node;
class ScrollView;

// The creature catalogue over the lobby: the cards of one whole upgrade chain, melee or
// ranged, locked or reached. The controller wires the tabs and the exit button and sets
// OnWindowShow, which is raised each time the window is shown.
//
//   catalogue.ShowMelee(config.meleeCreaturesVisuals.front());
class ShowCreaturesWindow : public ComponentOf<ShowCreaturesWindow, UIWindow> {
public:
    /// @name Authored
    /// @{
    // The card template (kept hidden outside the list area).
    Ref<CreatureInfo> _creatureInfoPrefab;
    // The list area: cards are made as its children, in chain order.
    Ref<Node> _parent;
    // Optional: the view that scrolls the list area; each new list opens at its first card.
    Ref<ScrollView> _list;
    Ref<Button> meleeBtn;
    Ref<Button> rangedBtn;
    Ref<Button> exitBtn;
    /// @}

    // Raised each time the window is shown (may be empty).
    Callback<> OnWindowShow;

    // Remove every card from the list area, then list the chain that starts at the kind.
    // The tab of the chain shown is lit (gold), the other dimmed.
    void ShowMelee(const CreatureData* baseMelee);
    void ShowRanged(const CreatureData* baseRanged);
    static constexpr glm::vec4 LitTab{1.0f, 0.88f, 0.5f, 1.0f};
    static constexpr glm::vec4 DimTab{0.7f, 0.7f, 0.7f, 1.0f};
    // One card per kind: `baseCreature`, its upgradedCreature, and so on to the last kind
    // (which gets its card too). A chain that came back to a kind already listed stops there.
    void SpawnCreaturesInfo(const CreatureData* baseCreature);
    // A copy of the card template as the last child of the list area, named "Card <id>",
    // filled for `data`.
    CreatureInfo* SpawnCreatureInfo(const CreatureData* data);
    // The melee tab lit and the ranged one dimmed, or the other way round.
    void LightTab(bool melee);

    // The cards in the list area now, in order (cards being removed are left out).
    std::vector<CreatureInfo*> Cards() const;

    void OnEnable() override;
    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
