/*
 * Rebuilds the window's card list from one linked chain of creature kinds. ShowMelee and
 * ShowRanged run the same steps: empty the list area, walk the chain from the given kind making a
 * card for each, then colour the two tabs. The cards are recorded nowhere but among the list
 * area's children, so Cards reads them back from the node tree on each call.
 */
#include "game/ui/ShowCreaturesWindow.h"

#include "game/data/Extensions.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace Fenwold {

void ShowCreaturesWindow::ShowMelee(const CreatureData* baseMelee) {
    if (Node* list = _parent.Get(); list && list->inPlay()) {
        Extensions::DeleteChildren(*list);
    }
    SpawnCreaturesInfo(baseMelee);
    LightTab(true);
}

void ShowCreaturesWindow::ShowRanged(const CreatureData* baseRanged) {
    if (Node* list = _parent.Get(); list && list->inPlay()) {
        Extensions::DeleteChildren(*list);
    }
    SpawnCreaturesInfo(baseRanged);
    LightTab(false);
}

void ShowCreaturesWindow::LightTab(bool melee) {
    const auto paint = [](const Ref<Button>& tab, bool lit) {
        // A tab with no button bound, or whose node has no Image, is passed over.
        if (Image* face = tab ? tab->node().GetComponent<Image>() : nullptr) {
            face->color = lit ? LitTab : DimTab;
        }
    };
    paint(meleeBtn, melee);
    paint(rangedBtn, !melee);
}

void ShowCreaturesWindow::SpawnCreaturesInfo(const CreatureData* baseCreature) {
    if (ScrollView* view = _list.Get()) {
        view->ScrollToStart();
    }
    std::vector<const CreatureData*> listed;
    for (const CreatureData* kind = baseCreature; kind; kind = kind->upgradedCreature) {
        // The links may lead back: with A → B → A the walk lists A and B, finds A in `listed` and
        // stops, where without this test it would never end.
        if (std::find(listed.begin(), listed.end(), kind) != listed.end()) {
            break;
        }
        listed.push_back(kind);
        SpawnCreatureInfo(kind);
    }
}

CreatureInfo* ShowCreaturesWindow::SpawnCreatureInfo(const CreatureData* data) {
    Scene* world = scene();
    const CreatureInfo* prefab = _creatureInfoPrefab.Get();
    Node* list = _parent.Get();
    // Callers must expect null here, and also when the copy carries no CreatureInfo; in that
    // second case the copy still stays in the list.
    if (!world || !prefab || !list || !data) {
        return nullptr;
    }
    Node& copy = world->Instantiate(prefab->node(), list);
    copy.SetName("Card " + data->creatureID);
    copy.SetAsLastSibling();
    copy.SetActive(true);
    CreatureInfo* card = copy.GetComponent<CreatureInfo>();
    if (card) {
        card->UpdateVisualTo(data);
    }
    return card;
}

std::vector<CreatureInfo*> ShowCreaturesWindow::Cards() const {
    std::vector<CreatureInfo*> cards;
    if (const Node* list = _parent.Get()) {
        for (const auto& child : list->children()) {
            // A removed card can still be among the children for a while, so without this test a
            // call right after a rebuild could return old cards beside the new ones.
            if (child->IsDestroyed()) {
                continue;
            }
            if (CreatureInfo* card = child->GetComponent<CreatureInfo>()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

void ShowCreaturesWindow::OnEnable() {
    OnWindowShow.Invoke();
}

void ShowCreaturesWindow::DescribeFields(UIFields& fields) {
    fields.Reference("_creatureInfoPrefab", _creatureInfoPrefab)
        .Reference("_parent", _parent)
        .Reference("_list", _list, UIFields::Optional)
        .Reference("meleeBtn", meleeBtn)
        .Reference("rangedBtn", rangedBtn)
        .Reference("exitBtn", exitBtn);
}

} // namespace Fenwold
