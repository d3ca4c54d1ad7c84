/*
 * Turns dotted paths into interface objects and, in the other direction, lists the paths of what
 * is on show. Resolve splits a path, picks the screen or window by its kind, then follows one
 * described field per step. ShownLabels and ReachableButtons start from the lit screens and open
 * windows and go through the same fields with WalkFields, spelling field paths the way Resolve
 * reads them. Each query has one walk struct shared by all its entries, so a label or button found
 * twice keeps its first path.
 */
#include "game/ui/UIPaths.h"

#include "game/ui/UIBindable.h"
#include "game/ui/UIFields.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <set>

namespace Fenwold {

namespace {

// Cuts at every dot and keeps empty pieces: "A.b" gives "A" and "b", "A..b" gives "A", "" and "b".
// Even an empty path yields one piece, so callers may take front() unchecked. The pieces are views
// into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// Empty entries are skipped, and screens are searched before windows, so a screen wins if both
// lists hold the kind. Names are compared exactly, so unlike UIManager::GetScreen an entry of a
// derived type does not match the name of its base.
Component* EntryOfKind(const UIManager& ui, std::string_view kind) {
    for (const auto& screen : ui._screens) {
        if (screen && UIKinds::NameOf(*screen) == kind) {
            return screen.Get();
        }
    }
    for (const auto& window : ui._windows) {
        if (window && UIKinds::NameOf(*window) == kind) {
            return window.Get();
        }
    }
    return nullptr;
}

// "name[3]" → ("name", 3); "name" → ("name", -1); -2 for a malformed index.
std::pair<std::string_view, long> Step(std::string_view step) {
    const std::size_t open = step.find('[');
    if (open == std::string_view::npos) {
        return {step, -1};
    }
    // A bracket was found, so the step is not empty and back() is valid. A ']' in last place also
    // lies after the '[', which keeps the length computed below from going under zero.
    if (step.back() != ']') {
        return {step, -2};
    }
    // For "name[3]", open is 4 and the size is 7, so one character is taken from position 5.
    const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
    long index = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it cannot read, so "3x" is caught by the end check
    // and "[]" by the error code. Negative numbers are refused too, or "name[-1]" would pass for a
    // step without an index.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) {
        return {step, -2};
    }
    return {step.substr(0, open), index};
}

// Each authored reference of a part once, by its field path below `prefix` ("name" or
// "name[3]"); `walked` keeps a part reached twice from being walked again.
template <class VisitField>
void WalkFields(const std::string& prefix, UIBindable& bindable, std::set<const UIBindable*>& walked,
                VisitField visit) {
    // Marked before its fields are visited, so parts that refer back to each other still end the
    // recursion.
    if (!walked.insert(&bindable).second) {
        return;
    }
    UIFields fields;
    bindable.DescribeFields(fields);
    for (const UIFields::Field& field : fields.fields()) {
        if (field.kind == UIFields::Kind::Reference) {
            // The target may be null when the reference is empty; the visitors test for that.
            visit(prefix + "." + field.name, field.targets().front());
        } else if (field.kind == UIFields::Kind::ReferenceList) {
            const std::vector<Object*> targets = field.targets();
            // Empty entries are counted too, so the number in a path is the index Resolve uses for
            // the same list.
            for (std::size_t i = 0; i < targets.size(); ++i) {
                visit(prefix + "." + field.name + "[" + std::to_string(i) + "]", targets[i]);
            }
        }
    }
}

struct LabelWalk {
    std::vector<std::pair<std::string, std::string>> labels;
    std::set<const Text*> seen;
    std::set<const UIBindable*> walked;

    void Add(const std::string& path, const Text& label) {
        // The shown test comes first, so a hidden label is never marked as seen.
        if (label.isActiveAndEnabled() && seen.insert(&label).second) {
            labels.emplace_back(path, label.text);
        }
    }
    void Visit(const std::string& path, Object* target) {
        if (!target) {
            return;
        }
        // A target that is neither a label nor a part, such as a plain node, is passed over; Rest
        // can still find labels below it.
        if (auto* label = dynamic_cast<Text*>(target)) {
            Add(path, *label);
        } else if (auto* part = dynamic_cast<UIBindable*>(target)) {
            Walk(path, *part);
        }
    }
    void Walk(const std::string& prefix, UIBindable& bindable) {
        WalkFields(prefix, bindable, walked,
                   [this](const std::string& path, Object* target) { Visit(path, target); });
    }
    // The labels no field reaches, by node path below the screen's node.
    void Rest(const std::string& prefix, const Node& node, const std::string& path) {
        // An inactive node hides its whole subtree, so the recursion stops here.
        if (node.IsDestroyed() || !node.activeInHierarchy()) {
            return;
        }
        for (const Text* label : node.GetComponents<Text>()) {
            if (label->isActiveAndEnabled() && !seen.count(label)) {
                std::string key = prefix + path;
                // Siblings may share a name, so repeats are numbered from 2: a second label at
                // "Kind/Row/Text" becomes "Kind/Row/Text#2", a third "Kind/Row/Text#3". Taken also
                // looks at the labels of earlier entries.
                for (int n = 2; Taken(key); ++n) {
                    key = prefix + path + "#" + std::to_string(n);
                }
                Add(key, *label);
            }
        }
        for (const auto& child : node.children()) {
            Rest(prefix, *child, path + "/" + child->name());
        }
    }
    bool Taken(const std::string& key) const {
        for (const auto& label : labels) {
            if (label.first == key) {
                return true;
            }
        }
        return false;
    }
};

// Every button reached through authored fields, by its first path.
struct ButtonWalk {
    std::vector<std::pair<std::string, Button*>> buttons;
    std::set<const Button*> seen;
    std::set<const UIBindable*> walked;

    void Visit(const std::string& path, Object* target) {
        if (!target) {
            return;
        }
        // Unlike LabelWalk, this records hidden buttons as well; ReachableButtons filters them
        // afterwards. The insert succeeds once per button, which is what keeps the first path.
        if (Button* button = UIPaths::AsButton(target); button && seen.insert(button).second) {
            buttons.emplace_back(path, button);
        }
        // Not an else: a part on a button's own node counts as that button and still has fields to
        // walk.
        if (auto* part = dynamic_cast<UIBindable*>(target)) {
            Walk(path, *part);
        }
    }
    void Walk(const std::string& prefix, UIBindable& bindable) {
        WalkFields(prefix, bindable, walked,
                   [this](const std::string& path, Object* target) { Visit(path, target); });
    }
};

// Lit screens, then open windows, in list order.
std::vector<Component*> ShownEntries(const UIManager& ui) {
    std::vector<Component*> shown;
    for (UIScreen* screen : ui.LitScreens()) {
        shown.push_back(screen);
    }
    for (UIWindow* window : ui.OpenWindows()) {
        shown.push_back(window);
    }
    return shown;
}

} // namespace

// GCC 12 at -O3 reports a false -Wrestrict overlap in std::string's inlined copy here, a
// known false positive of that compiler: the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Each pass of the loop turns one step into the next object, starting from the screen or window,
// so a path of one step returns that entry itself. For "SettingsWindow.exitBtn" the single pass
// looks up "exitBtn" among the window's fields, and its target is the result. Any failure returns
// at once with a null object and a message.
UIPaths::Found UIPaths::Resolve(const UIManager& ui, std::string_view path) {
    const std::vector<std::string_view> steps = Split(path);
    Component* entry = EntryOfKind(ui, steps.front());
    if (!entry) {
        return {nullptr, "no screen or window '" + std::string(steps.front()) + "'"};
    }
    Object* current = entry;
    std::string walked(steps.front());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // UIBindable is a separate base beside Component, so only a dynamic cast can get to it
        // from an Object. Null means the path cannot go deeper.
        auto* bindable = dynamic_cast<UIBindable*>(current);
        if (!bindable) {
            return {nullptr, walked + " has no fields"};
        }
        const auto [name, index] = Step(steps[i]);
        if (index == -2) {
            return {nullptr, "'" + std::string(steps[i]) + "': expected field or field[index]"};
        }
        // Declared inside the loop so that the fields of one object never mix with those of the
        // next.
        UIFields fields;
        bindable->DescribeFields(fields);
        const UIFields::Field* field = fields.Find(name);
        if (!field) {
            return {nullptr, walked + " has no field '" + std::string(name) + "'"};
        }
        const std::string step = walked + "." + std::string(steps[i]);
        if (field->kind == UIFields::Kind::Reference) {
            if (index >= 0) {
                return {nullptr, walked + "." + std::string(name) + " is not a list"};
            }
            current = field->targets().front();
        } else if (field->kind == UIFields::Kind::ReferenceList) {
            const std::vector<Object*> targets = field->targets();
            // A bare list name arrives as -1 and gets the same message as an index past the end.
            // The sign is tested first because the cast would turn -1 into a huge value.
            if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) {
                return {nullptr, walked + "." + std::string(name) + " is a list of " +
                                     std::to_string(targets.size()) + ": name an entry, as " +
                                     std::string(name) + "[0]"};
            }
            current = targets[static_cast<std::size_t>(index)];
        } else {
            return {nullptr, step + " is a setting, not an interface element"};
        }
        if (!current) {
            return {nullptr, step + " is empty"};
        }
        // Moved on only after the step has succeeded, so `walked` in a message names the last
        // object that was reached.
        walked = step;
    }
    return {current, {}};
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The direct cast comes first, so a Button is returned itself rather than whatever a lookup on its
// node finds. A null object fails all three casts and gives nullptr.
Button* UIPaths::AsButton(Object* object) {
    if (auto* button = dynamic_cast<Button*>(object)) {
        return button;
    }
    if (auto* node = dynamic_cast<Node*>(object)) {
        return node->GetComponent<Button>();
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return component->node().GetComponent<Button>();
    }
    return nullptr;
}

UIPaths::Found UIPaths::ResolveButton(const UIManager& ui, std::string_view path) {
    Found found = Resolve(ui, path);
    // Passed on unchanged, so the caller learns which step failed.
    if (!found) {
        return found;
    }
    if (Button* button = AsButton(found.object)) {
        return {button, {}};
    }
    return {nullptr, std::string(path) + " is not a button"};
}

std::vector<std::pair<std::string, std::string>> UIPaths::ShownLabels(const UIManager& ui) {
    LabelWalk walk;
    for (Component* entry : ShownEntries(ui)) {
        // LitScreens and OpenWindows test only the node's own switch; an inactive parent still
        // hides the entry.
        if (!entry->node().activeInHierarchy()) {
            continue;
        }
        const std::string kind(UIKinds::NameOf(*entry));
        if (auto* bindable = dynamic_cast<UIBindable*>(entry)) {
            walk.Walk(kind, *bindable);
        }
        // Runs after Walk because it skips labels already seen: a label that a field reaches keeps
        // its field path.
        walk.Rest(kind, entry->node(), "");
    }
    // A member of a local is not moved implicitly on return; without std::move the list would be
    // copied.
    return std::move(walk.labels);
}

std::vector<std::string> UIPaths::ReachableButtons(const UIManager& ui, const InterfaceService& interface) {
    ButtonWalk walk;
    for (Component* entry : ShownEntries(ui)) {
        // Only buttons that a described field leads to are gathered; the node tree is not searched
        // as it is in Rest.
        if (auto* bindable = entry->node().activeInHierarchy() ? dynamic_cast<UIBindable*>(entry) : nullptr) {
            walk.Walk(std::string(UIKinds::NameOf(*entry)), *bindable);
        }
    }
    std::vector<std::string> reachable;
    for (const auto& [path, button] : walk.buttons) {
        if (!button->node().activeInHierarchy() || !button->AcceptsPointer()) {
            continue;
        }
        const Canvas* canvas = RectTransform::CanvasOf(button->node());
        if (!canvas) {
            continue;
        }
        // Where `tap` aims: the centre of the button's rectangle.
        const glm::vec2 pixel = canvas->CanvasToScreen(RectTransform::CanvasRectOf(button->node()).center());
        // Any other handler at that pixel, or none, means a tap there would not arrive at this
        // button.
        if (interface.Raycast(pixel).handler.Get() == button) {
            reachable.push_back(path);
        }
    }
    return reachable;
}

} // namespace Fenwold
