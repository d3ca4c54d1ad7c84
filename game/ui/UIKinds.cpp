/*
 * Holds the table that ties each interface component's layout name to its C++ type, and answers
 * lookups over it by name, by type and by live component. The table is built once, on the first
 * lookup, and stays constant afterwards, so a returned pointer to a row can be kept until static
 * destruction. Lookups walk the rows from the front and match exactly: a type derived from a
 * listed one is not that kind. Each row also carries type-erased functions, so a caller with just
 * a row can add or find a component without knowing its class.
 */
#include "game/ui/UIKinds.h"

#include "game/ui/CoinsAnimations.h"
#include "game/ui/CoinsGroupAnimations.h"
#include "game/ui/CoinsObserver.h"
#include "game/ui/CompanionShop.h"
#include "game/ui/ContinueBtn.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/EnvironmentAlpha.h"
#include "game/ui/FillableStar.h"
#include "game/ui/FingerUI.h"
#include "game/ui/FingerWindow.h"
#include "game/ui/IntroBanner.h"
#include "game/ui/LevelStaging.h"
#include "game/ui/Logger.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/OfflineIncomeWindow.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/Roulette.h"
#include "game/ui/RouletteWheel.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/SlavesUIManager.h"
#include "game/ui/StatsRealGroup.h"
#include "game/ui/Test.h"
#include "game/ui/Toggle.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/TowerUIBetween.h"
#include "game/ui/TowerUICircle.h"
#include "game/ui/TowerUIFinish.h"
#include "game/ui/TowerUIImage.h"
#include "game/ui/TowerUIStart.h"
#include "game/ui/TutorialCompanion.h"
#include "game/ui/TutorialMeleeShopBtn.h"
#include "game/ui/UnlockedCardWindow.h"
#include "game/ui/VictoryUI.h"
#include "game/ui/WinScreen.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Fenwold {

namespace {

// Compares the dynamic type, so a component that merely derives from T is passed over; a node
// holding nothing but such a component gives nullptr.
template <class T> Component* FindExactly(const Node& node) {
    for (T* component : node.GetComponents<T>()) {
        if (typeid(*component) == typeid(T)) {
            return component;
        }
    }
    return nullptr;
}

// Builds one row and fixes T in its function pointers, which is the last place the concrete type
// is needed.
template <class T>
UIKind Kind(std::string_view name, UIKind::Role role, std::vector<UIKind::Call> calls = {}) {
    // Positional: the values follow UIKind's member order, with `add` null until the role is
    // checked below.
    UIKind kind{name, std::type_index(typeid(T)), role, nullptr, &FindExactly<T>, std::move(calls)};
    // The role is a run-time value, so the lambda is compiled for widgets too: every T listed must
    // be accepted by AddComponent<T>() without arguments. Widget rows keep a null `add`, which
    // callers have to check before calling.
    if (role != UIKind::Role::Widget) {
        // The return type is spelled out because a deduced one would drop the reference, and the
        // lambda would no longer convert to the function pointer.
        kind.add = [](Node& node) -> Component& { return node.AddComponent<T>(); };
    }
    return kind;
}

// Names and types must both be unique here: lookups stop at the first match, so a second row with
// the same name or type would be hidden from them. A new kind needs its header included above and
// one row in the group of its role.
std::vector<UIKind> MakeKinds() {
    using Role = UIKind::Role;
    std::vector<UIKind> kinds;
    kinds.push_back(Kind<ReadyToPlayScreen>("ReadyToPlayScreen", Role::Screen));
    kinds.push_back(Kind<MoveScreen>("MoveScreen", Role::Screen));
    kinds.push_back(Kind<WinScreen>("WinScreen", Role::Screen));
    kinds.push_back(Kind<LoseScreen>("LoseScreen", Role::Screen));
    kinds.push_back(Kind<SettingsWindow>("SettingsWindow", Role::Window));
    kinds.push_back(Kind<ShowCreaturesWindow>("ShowCreaturesWindow", Role::Window));
    kinds.push_back(Kind<UnlockedCardWindow>("UnlockedCardWindow", Role::Window));
    kinds.push_back(Kind<OfflineIncomeWindow>("OfflineIncomeWindow", Role::Window));
    kinds.push_back(Kind<FingerWindow>("FingerWindow", Role::Window));
    kinds.push_back(Kind<TutorialCompanion>("TutorialCompanion", Role::Window));

    kinds.push_back(Kind<StatsRealGroup>("StatsRealGroup", Role::Part));
    // The cast is unchecked, so `invoke` must be given a Toggle, such as the component this row's
    // `find` returned.
    kinds.push_back(Kind<Toggle>("Toggle", Role::Part, {{"SwitchToggle", [](Component& c) {
                                                             static_cast<Toggle&>(c).SwitchToggle();
                                                         }}}));
    kinds.push_back(Kind<CoinsObserver>("CoinsObserver", Role::Part));
    kinds.push_back(Kind<CoinsAnimations>("CoinsAnimations", Role::Part));
    kinds.push_back(Kind<CoinsGroupAnimations>("CoinsGroupAnimations", Role::Part));
    kinds.push_back(Kind<ContinueBtn>("ContinueBtn", Role::Part));
    kinds.push_back(Kind<LevelStaging>("LevelStaging", Role::Part));
    kinds.push_back(Kind<Logger>("Logger", Role::Part));
    kinds.push_back(Kind<EnvironmentAlpha>("EnvironmentAlpha", Role::Part));
    kinds.push_back(Kind<Test>("Test", Role::Part));
    kinds.push_back(Kind<CreatureInfo>("CreatureInfo", Role::Part));
    kinds.push_back(Kind<FillableStar>("FillableStar", Role::Part));
    kinds.push_back(Kind<CompanionShop>("CompanionShop", Role::Part));
    // The arena screen's parts.
    kinds.push_back(Kind<RageUIManager>("RageUIManager", Role::Part));
    kinds.push_back(Kind<SlavesUIManager>("SlavesUIManager", Role::Part));
    kinds.push_back(Kind<TowerProgressBarUIManager>("TowerProgressBarUIManager", Role::Part));
    kinds.push_back(Kind<TowerUIStart>("TowerUIStart", Role::Part));
    kinds.push_back(Kind<TowerUIBetween>("TowerUIBetween", Role::Part));
    kinds.push_back(Kind<TowerUICircle>("TowerUICircle", Role::Part));
    kinds.push_back(Kind<TowerUIImage>("TowerUIImage", Role::Part));
    kinds.push_back(Kind<TowerUIFinish>("TowerUIFinish", Role::Part));
    // The end screens' parts.
    kinds.push_back(Kind<VictoryUI>("VictoryUI", Role::Part));
    kinds.push_back(Kind<Roulette>("Roulette", Role::Part));
    kinds.push_back(Kind<RouletteWheel>("RouletteWheel", Role::Part));
    kinds.push_back(Kind<PenaltiUI>("PenaltiUI", Role::Part));
    kinds.push_back(Kind<FingerUI>("FingerUI", Role::Part));
    kinds.push_back(Kind<IntroBanner>("IntroBanner", Role::Part));
    kinds.push_back(Kind<TutorialMeleeShopBtn>("TutorialMeleeShopBtn", Role::Part));

    // Widgets need rows although they cannot be added through them: UIFields takes the expected
    // name of a reference from this table, so a Ref<Button> field reports "Button" and would
    // report "component" without its row.
    kinds.push_back(Kind<Canvas>("Canvas", Role::Widget));
    kinds.push_back(Kind<RectTransform>("RectTransform", Role::Widget));
    kinds.push_back(Kind<Image>("Image", Role::Widget));
    kinds.push_back(Kind<Text>("Text", Role::Widget));
    kinds.push_back(Kind<Button>("Button", Role::Widget));
    kinds.push_back(Kind<CanvasGroup>("CanvasGroup", Role::Widget));
    kinds.push_back(Kind<HorizontalLayout>("HorizontalLayout", Role::Widget));
    kinds.push_back(Kind<Joystick>("Joystick", Role::Widget));
    kinds.push_back(Kind<ScrollView>("ScrollView", Role::Widget));
    kinds.push_back(Kind<RectMask>("RectMask", Role::Widget));
    kinds.push_back(Kind<ClipPlayer>("ClipPlayer", Role::Widget));
    return kinds;
}

} // namespace

// A function-local static is built on first use, so the table is ready even for a caller that runs
// during static initialisation, and concurrent first calls build it once.
const std::vector<UIKind>& UIKinds::All() {
    static const std::vector<UIKind> kinds = MakeKinds();
    return kinds;
}

// The comparison is case-sensitive and on the whole name: "Toggle" finds a row, "toggle" and
// "Toggle.SwitchToggle" give nullptr.
const UIKind* UIKinds::Find(std::string_view name) {
    const auto& kinds = All();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const UIKind& k) { return k.name == name; });
    return it == kinds.end() ? nullptr : &*it;
}

// typeid on the reference yields the object's own class, so a WinScreen passed as a Component is
// matched as WinScreen.
const UIKind* UIKinds::Of(const Component& component) {
    const std::type_index type(typeid(component));
    const auto& kinds = All();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const UIKind& k) { return k.type == type; });
    return it == kinds.end() ? nullptr : &*it;
}

// An abstract base has no row of its own: TutorialObject gives "component", while
// TutorialMeleeShopBtn gives its name.
std::string_view UIKinds::NameOf(std::type_index type) {
    const auto& kinds = All();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const UIKind& k) { return k.type == type; });
    return it == kinds.end() ? std::string_view("component") : it->name;
}

// Unlike the overload for types, an unlisted component gives an empty view, which lets a caller
// tell that it has no kind. Otherwise the view refers to a string literal and outlives the
// component.
std::string_view UIKinds::NameOf(const Component& component) {
    const UIKind* kind = Of(component);
    return kind ? kind->name : std::string_view();
}

} // namespace Fenwold
