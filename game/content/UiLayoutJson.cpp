/*
 * Reads ui.json and builds the interface's node tree from it. Load fetches the text, and Parse
 * turns it into JSON and runs a trial build whose tree is thrown away; a UiLayout comes out when
 * that left no errors. TreeBuilder works in two passes: it first creates nodes and components,
 * queueing each setting that may name another node, then resolves the queues against the finished
 * tree. Faults are added to the reader's error list and building mostly goes on, so one load can
 * report many of them.
 */
#include "game/content/UiLayoutJson.h"
#include "game/content/ContentFiles.h"
#include "game/content/JsonKeyedList.h"

#include "game/ui/UIFields.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIWindow.h"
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

#include <array>
#include <exception>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace Fenwold {

namespace {

using Json = JsonReader::Json;
using FloatRange = JsonReader::FloatRange;

bool ReadVec2(const JsonReader& reader, glm::vec2& out, FloatRange range = {}) {
    if (!reader.ExpectArray()) {
        return false;
    }
    if (reader.Size() != 2) {
        reader.Error("expected a list of two numbers [x, y]");
        return false;
    }
    // Works on a copy so that `out` stays whole if either number is bad. The && stops at the first
    // failure, so a bad x hides a bad y until x is mended.
    glm::vec2 value = out;
    const bool ok =
        reader[std::size_t(0)].Read(value.x, range) && reader[std::size_t(1)].Read(value.y, range);
    if (ok) {
        out = value;
    }
    return ok;
}

bool OptionalVec2(const JsonReader& object, std::string_view key, glm::vec2& out, FloatRange range = {}) {
    const JsonReader field = object[key];
    // True means that `out` is fit to use, not that the key was given: an absent key leaves the
    // caller's default and counts as success.
    return !field.Exists() || ReadVec2(field, out, range);
}

bool ReadColour(const JsonReader& reader, glm::vec4& out) {
    if (!reader.ExpectArray()) {
        return false;
    }
    if (reader.Size() != 3 && reader.Size() != 4) {
        reader.Error("expected a colour [r, g, b] or [r, g, b, a], each from 0 to 1");
        return false;
    }
    // Alpha is preset to 1 for the three-number form: [1, 0.5, 0] gives (1, 0.5, 0, 1). Every
    // channel is read even after a bad one, so each gets its own message.
    glm::vec4 value(1.0f);
    bool ok = true;
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        ok = reader[i].Read(value[static_cast<int>(i)], FloatRange{0.0f, 1.0f}) && ok;
    }
    if (ok) {
        out = value;
    }
    return ok;
}

bool OptionalColour(const JsonReader& object, std::string_view key, glm::vec4& out) {
    const JsonReader field = object[key];
    return !field.Exists() || ReadColour(field, out);
}

template <class E, std::size_t N>
bool OptionalEnum(const JsonReader& object, std::string_view key, E& out,
                  const std::array<std::pair<std::string_view, E>, N>& names) {
    return JsonKeyedList::ReadName(object[key], out, names);
}

// A curve: a list of [time, value] keys in increasing time order, at least one.
bool ReadCurve(const JsonReader& reader, AnimationCurve& out) {
    // Keys collect in a local curve, so a list with one bad key leaves the component's existing
    // curve untouched.
    AnimationCurve curve;
    const bool ok =
        JsonKeyedList::Read(reader, "[time, value]", FloatRange{}, [&](float time, const JsonReader& value) {
            float v = 0.0f;
            if (!value.Read(v)) {
                return false;
            }
            curve.keys.push_back({time, v});
            return true;
        });
    if (ok) {
        out = std::move(curve);
    }
    return ok;
}

// Builds the element trees, then binds every path-valued setting once all nodes exist.
class TreeBuilder {
public:
    explicit TreeBuilder(const JsonReader& root) : _root(root) {}

    UiLayout::Tree Build();

private:
    // A component whose "fields" are still to be applied. The pointers lead into the tree being
    // built. `bindable` is null for a component that does not implement UIBindable, which then
    // counts as having no fields, and `fields` may stand for an absent value.
    struct FieldBinding {
        Component* component = nullptr;
        UIBindable* bindable = nullptr;
        std::string_view kind;
        Node* element = nullptr;
        JsonReader fields;
    };
    struct TapBinding {
        Button* button = nullptr;
        Node* element = nullptr;
        JsonReader onTap;
    };
    struct HandleBinding {
        Joystick* joystick = nullptr;
        Node* element = nullptr;
        JsonReader handle;
    };
    // `content` has already been checked as a non-empty string when this is queued; `handle` may
    // be absent and is tested when it is bound.
    struct ContentBinding {
        ScrollView* view = nullptr;
        Node* element = nullptr;
        JsonReader content;
        JsonReader handle;
    };

    Node* Element(const JsonReader& element, Node& parent);
    void List(const JsonReader& list, Node& parent, UIKind::Role role, std::vector<Component*>& entries);
    void ReadRect(const JsonReader& rect, RectTransform& transform);
    void ReadImage(const JsonReader& image, Node& node);
    void ReadText(const JsonReader& text, Node& node);
    void ReadButton(const JsonReader& button, Node& node);
    void ReadGroup(const JsonReader& group, Node& node);
    void ReadRow(const JsonReader& row, Node& node);
    void ReadJoystick(const JsonReader& joystick, Node& node);
    void ReadScroll(const JsonReader& scroll, Node& node);
    void ReadComponents(const JsonReader& components, Node& node);

    // The node a path names below `element` ("" or "." for the element itself), or nullptr
    // after reporting why.
    Node* FindNode(Node& element, const JsonReader& path) const;
    void BindFields(const FieldBinding& binding) const;
    void BindField(const UIFields::Field& field, const JsonReader& value, Node& element) const;
    void BindTaps(const TapBinding& binding) const;

    // Held by reference, so the root reader must outlive the builder. The queues below are filled
    // by Element and its helpers and emptied of work by Build.
    const JsonReader& _root;
    std::vector<FieldBinding> _fields;
    std::vector<TapBinding> _taps;
    std::vector<HandleBinding> _handles;
    std::vector<ContentBinding> _contents;
};

UiLayout::Tree TreeBuilder::Build() {
    UiLayout::Tree tree;
    tree.canvas = std::make_unique<Node>("Canvas");
    Canvas& canvas = tree.canvas->AddComponent<Canvas>();
    // A root of the wrong shape gives back a bare canvas. Nothing is queued by then, and the
    // reported error keeps Parse from making a layout.
    if (!_root.ExpectObject({"referenceResolution", "screens", "windows", "panels"})) {
        return tree;
    }
    OptionalVec2(_root, "referenceResolution", canvas.referenceResolution, FloatRange{1.0f, 100000.0f});

    std::vector<Component*> screens;
    std::vector<Component*> windows;
    std::vector<Component*> panels;
    // Children are added in the order screens, windows, panels, all directly below the canvas.
    // Names must therefore differ across the three lists as well as inside each.
    List(_root["screens"], *tree.canvas, UIKind::Role::Screen, screens);
    List(_root["windows"], *tree.canvas, UIKind::Role::Window, windows);
    // Panels may be left out, so their presence is tested before List looks at them. The vector
    // passed along stays empty, because List collects no parts.
    if (_root["panels"].Exists()) {
        List(_root["panels"], *tree.canvas, UIKind::Role::Part, panels);
    }
    for (Component* screen : screens) {
        // The cast relies on List, which puts a component into this vector only if its kind has
        // the Screen role. The window loop below relies on the Window role in the same way.
        tree.screens.push_back(static_cast<UIScreen*>(screen));
    }
    for (Component* window : windows) {
        tree.windows.push_back(static_cast<UIWindow*>(window));
    }

    // Binding has to wait until here because Element reads a node's components before its
    // children. A path such as "Panel/Icon" would find nothing if it were resolved while the
    // component was being read.
    for (const FieldBinding& binding : _fields) {
        BindFields(binding);
    }
    for (const TapBinding& binding : _taps) {
        BindTaps(binding);
    }
    for (const HandleBinding& binding : _handles) {
        if (Node* handle = FindNode(*binding.element, binding.handle)) {
            // Element gives each node a RectTransform, so a node found by path has one to hand
            // over. An unknown path was reported by FindNode and leaves the joystick without this
            // handle.
            binding.joystick->handle = handle->GetComponent<RectTransform>();
        }
    }
    for (const ContentBinding& binding : _contents) {
        if (Node* content = FindNode(*binding.element, binding.content)) {
            // ReadScroll refuses an empty path, but "." still resolves to the view itself. The
            // content has to be a node below the view, since it is what moves while the view's
            // rectangle stays and cuts it.
            if (content == binding.element) {
                binding.content.Error("expected a node inside the scrolled view, not the view itself");
            } else {
                binding.view->content = content->GetComponent<RectTransform>();
            }
        }
        if (binding.handle.Exists()) {
            if (Node* handle = FindNode(*binding.element, binding.handle)) {
                binding.view->handle = handle->GetComponent<RectTransform>();
            }
        }
    }

    // Every kind of the game's screen and window table must be there: the managers reach
    // them without a check.
    for (const UIKind& kind : UIKinds::All()) {
        const bool isScreen = kind.role == UIKind::Role::Screen;
        if (!isScreen && kind.role != UIKind::Role::Window) {
            continue;
        }
        // Only entries that List accepted are searched. A screen dropped for another fault, such
        // as a bad name, is therefore also reported here as not in the list.
        const auto& list = isScreen ? screens : windows;
        bool found = false;
        for (const Component* entry : list) {
            // Kinds are compared by their address in the UIKinds table, not by name.
            found = found || UIKinds::Of(*entry) == &kind;
        }
        if (!found && _root[isScreen ? "screens" : "windows"].ExpectArray()) {
            _root[isScreen ? "screens" : "windows"].Error("no " + std::string(kind.name) + " in the list");
        }
    }
    return tree;
}

void TreeBuilder::List(const JsonReader& list, Node& parent, UIKind::Role role,
                       std::vector<Component*>& entries) {
    if (!list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader entry = list[i];
        Node* node = Element(entry, parent);
        // A null node means that Element has already reported the reason, so the loop moves on to
        // the next entry.
        if (!node) {
            continue;
        }
        // Panels need no screen or window kind, and they keep the "active" flag from the file,
        // whereas screens and windows have theirs overridden below.
        if (role == UIKind::Role::Part) {
            continue;
        }
        Component* found = nullptr;
        for (const auto& component : node->components()) {
            const UIKind* kind = UIKinds::Of(*component);
            if (kind && kind->role == role) {
                // The first component with the wanted role stands for the entry; a later one on
                // the same node does not replace it.
                found = found ? found : component.get();
            }
        }
        if (!found) {
            entry.Error(role == UIKind::Role::Screen
                            ? "expected a screen: one component must be a screen kind"
                            : "expected a window: one component must be a window kind");
            continue;
        }
        // Screens and windows start hidden: the game lights what it shows.
        node->SetActive(false);
        entries.push_back(found);
    }
}

// Creates one node with its components and, by recursion, its children. Null is returned just for
// faults found before the node is added, in its keys or its name. Later faults are reported while
// the node stays, so its children are still checked in the same pass.
Node* TreeBuilder::Element(const JsonReader& element, Node& parent) {
    if (!element.ExpectObject({"name", "active", "rect", "scale", "image", "text", "button", "group", "row",
                               "joystick", "scroll", "components", "children"})) {
        return nullptr;
    }
    std::string name;
    if (!element.Required("name", name, JsonReader::Text::NonEmpty)) {
        return nullptr;
    }
    if (name.find('/') != std::string::npos) {
        element["name"].Error("a name may not contain '/' (it separates the steps of a path)");
        return nullptr;
    }
    // Names need to differ among the children of one parent only; the same name may come back
    // under another parent, because a path tells them apart by its earlier steps.
    for (const auto& sibling : parent.children()) {
        if (sibling->name() == name) {
            element["name"].Error("a second child named \"" + name + "\" of \"" + parent.name() +
                                  "\" (paths could not tell them apart)");
            return nullptr;
        }
    }
    Node& node = parent.AddChild(name);
    bool active = true;
    element.Optional("active", active);
    node.SetActive(active);

    // Added to each node whether or not the file gives a "rect". Build counts on this when it
    // links joystick handles and scroll contents.
    RectTransform& transform = node.AddComponent<RectTransform>();
    if (element["rect"].Exists()) {
        ReadRect(element["rect"], transform);
    }
    glm::vec2 scale(1.0f);
    // An absent scale also succeeds and writes (1, 1, 1). The file sets x and y; z is fixed at 1.
    if (OptionalVec2(element, "scale", scale)) {
        node.SetLocalScale(glm::vec3(scale, 1.0f));
    }
    // When both are given neither is read, so mistakes inside them show up after this one is
    // settled.
    if (element["image"].Exists() && element["text"].Exists()) {
        element["text"].Error(
            "a node draws one graphic: an image or a text, not both (put the text on a child)");
    } else if (element["image"].Exists()) {
        ReadImage(element["image"], node);
    } else if (element["text"].Exists()) {
        ReadText(element["text"], node);
    }
    if (element["group"].Exists()) {
        ReadGroup(element["group"], node);
    }
    if (element["row"].Exists()) {
        ReadRow(element["row"], node);
    }
    // Counts how many of the three are present. With two or more, none is built and the message
    // goes to "scroll" if it is there, otherwise to "joystick": a button with a joystick is
    // reported at the joystick.
    const int tapKinds =
        int(element["button"].Exists()) + int(element["joystick"].Exists()) + int(element["scroll"].Exists());
    if (tapKinds > 1) {
        element[element["scroll"].Exists() ? "scroll" : "joystick"].Error(
            "a node answers taps one way: a button, a joystick or a scroll, one of them");
    } else if (element["button"].Exists()) {
        ReadButton(element["button"], node);
    } else if (element["joystick"].Exists()) {
        ReadJoystick(element["joystick"], node);
    } else if (element["scroll"].Exists()) {
        ReadScroll(element["scroll"], node);
    }
    if (element["components"].Exists()) {
        ReadComponents(element["components"], node);
    }
    const JsonReader children = element["children"];
    if (children.Exists() && children.ExpectArray()) {
        for (std::size_t i = 0; i < children.Size(); ++i) {
            // The returned node is not needed: a child that failed has reported itself, and its
            // siblings are still built.
            Element(children[i], node);
        }
    }
    return &node;
}

void TreeBuilder::ReadRect(const JsonReader& rect, RectTransform& transform) {
    if (!rect.ExpectObject({"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"})) {
        return;
    }
    const FloatRange unit{0.0f, 1.0f};
    if (rect["anchor"].Exists()) {
        // The anchor is still applied after this error, which lets its own numbers be checked in
        // the same pass; the error alone is enough to reject the layout.
        if (rect["anchorMin"].Exists() || rect["anchorMax"].Exists()) {
            rect["anchor"].Error(
                "give either anchor (one point) or anchorMin and anchorMax (a box), not both");
        }
        glm::vec2 anchor(0.5f);
        if (ReadVec2(rect["anchor"], anchor, unit)) {
            // One anchor point: the pivot sits on it unless given.
            transform.anchorMin = anchor;
            // An anchor of [1, 0] sets both anchor corners and the pivot to (1, 0), and the size
            // to 100 by 100 until "size" replaces it.
            transform.anchorMax = anchor;
            transform.pivot = anchor;
            transform.sizeDelta = glm::vec2(100.0f);
        }
    } else {
        OptionalVec2(rect, "anchorMin", transform.anchorMin, unit);
        OptionalVec2(rect, "anchorMax", transform.anchorMax, unit);
        // Compares whatever the transform now holds, so a corner left out of the file takes part
        // with its default. Equal corners are accepted, as they form a single point.
        if (transform.anchorMin.x > transform.anchorMax.x || transform.anchorMin.y > transform.anchorMax.y) {
            rect["anchorMax"].Error("expected anchorMax at or above anchorMin on both axes");
        }
    }
    // These must be read after the anchor, whose branch sets the pivot and the size; in the other
    // order it would overwrite the values from the file.
    OptionalVec2(rect, "pivot", transform.pivot, unit);
    OptionalVec2(rect, "position", transform.anchoredPosition);
    OptionalVec2(rect, "size", transform.sizeDelta);
}

void TreeBuilder::ReadImage(const JsonReader& image, Node& node) {
    // The component is added before the keys are checked, here and in the readers that follow.
    // With a bad key the node still has its component, holding defaults, and the trial build can
    // go on.
    Image& target = node.AddComponent<Image>();
    if (!image.ExpectObject({"sprite", "color", "type", "fillAmount", "fillMethod", "fillOrigin",
                             "fillClockwise", "raycastTarget"})) {
        return;
    }
    image.Optional("sprite", target.sprite);
    OptionalColour(image, "color", target.color);
    OptionalEnum(image, "type", target.type,
                 std::array<std::pair<std::string_view, Image::Type>, 2>{
                     {{"simple", Image::Type::Simple}, {"filled", Image::Type::Filled}}});
    float fill = 1.0f;
    // Goes through a local because the amount is handed over by a method instead of being written
    // to a field.
    if (image.Optional("fillAmount", fill, FloatRange{0.0f, 1.0f})) {
        target.SetFillAmount(fill);
    }
    OptionalEnum(image, "fillMethod", target.fillMethod,
                 std::array<std::pair<std::string_view, Image::FillMethod>, 5>{
                     {{"horizontal", Image::FillMethod::Horizontal},
                      {"vertical", Image::FillMethod::Vertical},
                      {"radial90", Image::FillMethod::Radial90},
                      {"radial180", Image::FillMethod::Radial180},
                      {"radial360", Image::FillMethod::Radial360}}});
    image.Optional("fillOrigin", target.fillOrigin, JsonReader::IntRange{0, 3});
    image.Optional("fillClockwise", target.fillClockwise);
    image.Optional("raycastTarget", target.raycastTarget);
}

void TreeBuilder::ReadText(const JsonReader& text, Node& node) {
    Text& target = node.AddComponent<Text>();
    if (!text.ExpectObject({"text", "color", "fontSize", "alignment", "raycastTarget"})) {
        return;
    }
    text.Optional("text", target.text);
    OptionalColour(text, "color", target.color);
    text.Optional("fontSize", target.fontSize, FloatRange{1.0f, 1000.0f});
    OptionalEnum(
        text, "alignment", target.alignment,
        std::array<std::pair<std::string_view, Text::Alignment>, 3>{{{"left", Text::Alignment::Left},
                                                                     {"center", Text::Alignment::Center},
                                                                     {"right", Text::Alignment::Right}}});
    text.Optional("raycastTarget", target.raycastTarget);
}

void TreeBuilder::ReadButton(const JsonReader& button, Node& node) {
    Button& target = node.AddComponent<Button>();
    if (!button.ExpectObject({"interactable", "onTap"})) {
        return;
    }
    button.Optional("interactable", target.interactable);
    if (button["onTap"].Exists() && button["onTap"].ExpectArray()) {
        // Queued because a tap may be aimed at a node below this one that does not exist yet. A
        // button without "onTap" simply gets no listeners from the layout.
        _taps.push_back({&target, &node, button["onTap"]});
    }
}

void TreeBuilder::ReadGroup(const JsonReader& group, Node& node) {
    CanvasGroup& target = node.AddComponent<CanvasGroup>();
    if (!group.ExpectObject({"alpha", "interactable", "blocksRaycasts"})) {
        return;
    }
    group.Optional("alpha", target.alpha, FloatRange{0.0f, 1.0f});
    group.Optional("interactable", target.interactable);
    group.Optional("blocksRaycasts", target.blocksRaycasts);
}

void TreeBuilder::ReadRow(const JsonReader& row, Node& node) {
    HorizontalLayout& target = node.AddComponent<HorizontalLayout>();
    if (!row.ExpectObject({"spacing", "padding", "alignment"})) {
        return;
    }
    row.Optional("spacing", target.spacing);
    const JsonReader padding = row["padding"];
    if (padding.Exists() && padding.ExpectArray()) {
        // Four entries are needed, as the index alone gives the side: [10, 20, 0, 5] means left
        // 10, right 20, top 0, bottom 5.
        if (padding.Size() != 4) {
            padding.Error("expected four numbers [left, right, top, bottom]");
        } else {
            for (std::size_t i = 0; i < 4; ++i) {
                padding[i].Read(target.padding[static_cast<int>(i)]);
            }
        }
    }
    OptionalEnum(row, "alignment", target.alignment,
                 std::array<std::pair<std::string_view, HorizontalLayout::Alignment>, 3>{
                     {{"left", HorizontalLayout::Alignment::Left},
                      {"center", HorizontalLayout::Alignment::Center},
                      {"right", HorizontalLayout::Alignment::Right}}});
}

// A scrolled view: the node scrolls its `content` (a path below it) sideways and cuts what
// lies below it to its rectangle; an optional `handle` (a path) shows where it is.
void TreeBuilder::ReadScroll(const JsonReader& scroll, Node& node) {
    ScrollView& target = node.AddComponent<ScrollView>();
    node.AddComponent<RectMask>();
    if (!scroll.ExpectObject({"content", "handle", "wheelStep"})) {
        return;
    }
    scroll.Optional("wheelStep", target.wheelStep, FloatRange{1.0f, 100000.0f});
    std::string path;
    // The string read here just proves that a usable path was given. The reader itself is queued,
    // so that a failed lookup later can be reported at the right place in the file.
    if (scroll.Required("content", path, JsonReader::Text::NonEmpty)) {
        _contents.push_back({&target, &node, scroll["content"], scroll["handle"]});
    }
}

void TreeBuilder::ReadJoystick(const JsonReader& joystick, Node& node) {
    Joystick& target = node.AddComponent<Joystick>();
    if (!joystick.ExpectObject({"radius", "deadZone", "handle"})) {
        return;
    }
    joystick.Optional("radius", target.radius, FloatRange{1.0f, 100000.0f});
    joystick.Optional("deadZone", target.deadZone, FloatRange{0.0f, 1.0f});
    // The handle is optional; without it nothing is queued and the joystick keeps the handle it
    // was created with.
    if (joystick["handle"].Exists()) {
        _handles.push_back({&target, &node, joystick["handle"]});
    }
}

void TreeBuilder::ReadComponents(const JsonReader& components, Node& node) {
    if (!components.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < components.Size(); ++i) {
        const JsonReader entry = components[i];
        if (!entry.ExpectObject({"kind", "fields"})) {
            continue;
        }
        std::string name;
        if (!entry.Required("kind", name, JsonReader::Text::NonEmpty)) {
            continue;
        }
        const UIKind* kind = UIKinds::Find(name);
        // A kind without an `add` function is in the table but cannot be created from a layout. It
        // is treated as unknown and left out of the suggested names.
        if (!kind || !kind->add) {
            std::string known;
            for (const UIKind& k : UIKinds::All()) {
                if (k.add) {
                    known += (known.empty() ? "" : ", ") + std::string(k.name);
                }
            }
            entry["kind"].Error("unknown component kind \"" + name + "\" (known kinds: " + known + ")");
            continue;
        }
        // One component of a kind per node: BindTaps finds a call's target by node and kind, and
        // could not tell two of them apart.
        if (kind->find(node)) {
            entry["kind"].Error("a second " + name + " on one node");
            continue;
        }
        Component& component = kind->add(node);
        // Queued even when "fields" is absent, so that BindFields can still notice a required
        // field that was not given.
        _fields.push_back(
            {&component, dynamic_cast<UIBindable*>(&component), kind->name, &node, entry["fields"]});
    }
}

Node* TreeBuilder::FindNode(Node& element, const JsonReader& path) const {
    std::string text;
    if (!path.Read(text)) {
        return nullptr;
    }
    // Both forms mean the starting element. An empty path is therefore a valid reference to the
    // component's own node, unlike null, which stands for no node.
    if (text.empty() || text == ".") {
        return &element;
    }
    Node* found = element.Find(text);
    if (!found) {
        path.Error("no node \"" + text + "\" below \"" + element.name() + "\"");
    }
    return found;
}

void TreeBuilder::BindFields(const FieldBinding& binding) const {
    // The component describes its own settings, and each description points at the place to fill.
    // Writing through a field in BindField thus changes the component directly.
    UIFields fields;
    if (binding.bindable) {
        binding.bindable->DescribeFields(fields);
    }
    const JsonReader& given = binding.fields;
    // An absent object passes on to the check for required fields below, while a value of the
    // wrong type stops here with its one error.
    if (given.Exists() && !given.ExpectObject()) {
        return;
    }
    std::set<std::string> seen;
    for (const auto& [name, value] : given.Fields()) {
        const UIFields::Field* field = fields.Find(name);
        if (!field) {
            std::string known;
            for (const UIFields::Field& f : fields.fields()) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            value.Error("unknown field of " + std::string(binding.kind) +
                        (known.empty() ? " (it has none)" : " (known fields: " + known + ")"));
            continue;
        }
        // Marked before the value is read, so a field with a bad value is reported for that value
        // and not as missing too.
        seen.insert(name);
        BindField(*field, value, *binding.element);
    }
    for (const UIFields::Field& field : fields.fields()) {
        if (field.requirement == UIFields::Required && !seen.count(field.name)) {
            // With "fields" present, each missing field gets its own message at its own path.
            if (given.Exists()) {
                given[field.name].Error("missing required field of " + std::string(binding.kind));
            } else {
                // The whole "fields" object is missing: say so once, at the component.
                given.Error("missing required field (" + std::string(binding.kind) + " needs " + field.name +
                            (fields.fields().size() > 1 ? " and more" : "") + ")");
                return;
            }
        }
    }
}

// Stores one value according to the kind of the field. Paths are resolved from the node that
// carries the component, and a value that cannot be used is reported at its own place.
void TreeBuilder::BindField(const UIFields::Field& field, const JsonReader& value, Node& element) const {
    using Kind = UIFields::Kind;
    switch (field.kind) {
    case Kind::Reference: {
        if (value.IsNull()) {
            // Null clears an optional reference, which lets a layout say openly that there is
            // none; a required one has to name a node.
            if (field.requirement == UIFields::Required) {
                value.Error("expected a path to a node with a " + std::string(field.expected) + ", got null");
            } else {
                field.assign(nullptr);
            }
            return;
        }
        // Two failures are kept apart: a null node was already reported by FindNode, while a false
        // result from assign means that the node exists but lacks the expected component.
        if (Node* node = FindNode(element, value); node && !field.assign(node)) {
            value.Error("expected a node with a " + std::string(field.expected) + ": \"" + node->name() +
                        "\" has none");
        }
        return;
    }
    case Kind::ReferenceList: {
        if (!value.ExpectArray()) {
            return;
        }
        // The file's list replaces what the component had. Entries that fail are reported and not
        // appended.
        field.clear();
        for (std::size_t i = 0; i < value.Size(); ++i) {
            if (Node* node = FindNode(element, value[i]); node && !field.append(*node)) {
                value[i].Error("expected a node with a " + std::string(field.expected) + ": \"" +
                               node->name() + "\" has none");
            }
        }
        return;
    }
    case Kind::Sprite:
        value.Read(*field.sprite);
        return;
    case Kind::SpriteList: {
        if (!value.ExpectArray()) {
            return;
        }
        field.sprites->clear();
        for (std::size_t i = 0; i < value.Size(); ++i) {
            std::string sprite;
            // The result is not tested and an entry is pushed either way, so each sprite keeps the
            // index it has in the file.
            value[i].Read(sprite);
            field.sprites->push_back(sprite);
        }
        return;
    }
    case Kind::Colour:
        ReadColour(value, *field.colour);
        return;
    case Kind::Flag:
        value.Read(*field.flag);
        return;
    case Kind::Number:
        // The limits come from the field's own description, so each component sets the range of
        // its numbers.
        value.Read(*field.number, FloatRange{field.minimum, field.maximum});
        return;
    case Kind::Curve:
        ReadCurve(value, *field.curve);
        return;
    case Kind::IntegerList: {
        if (!value.ExpectArray()) {
            return;
        }
        // An empty list is accepted unless the field brings a message against it. In that case the
        // component's previous numbers stay, because the clear comes afterwards.
        if (value.Size() == 0 && !field.emptyError.empty()) {
            value.Error(field.emptyError);
            return;
        }
        field.integers->clear();
        for (std::size_t i = 0; i < value.Size(); ++i) {
            int number = 0;
            if (value[i].Read(number)) {
                field.integers->push_back(number);
            }
        }
        return;
    }
    }
}

// Turns each "onTap" entry into a listener on the button. An entry that fails is reported and
// skipped, and the others are still bound.
void TreeBuilder::BindTaps(const TapBinding& binding) const {
    for (std::size_t i = 0; i < binding.onTap.Size(); ++i) {
        const JsonReader entry = binding.onTap[i];
        if (!entry.ExpectObject({"target", "call"})) {
            continue;
        }
        std::string call;
        if (!entry.Required("call", call, JsonReader::Text::NonEmpty)) {
            continue;
        }
        // The text before the first dot names the kind and the rest names the call: "Kind.Do.It"
        // looks for "Do.It" in "Kind". Without a dot there is no kind, and the text is reported as
        // an unknown call.
        const std::size_t dot = call.find('.');
        const UIKind* kind = dot == std::string::npos ? nullptr : UIKinds::Find(call.substr(0, dot));
        const UIKind::Call* method = nullptr;
        if (kind) {
            for (const UIKind::Call& c : kind->calls) {
                method = c.name == call.substr(dot + 1) ? &c : method;
            }
        }
        if (!method) {
            std::string known;
            for (const UIKind& k : UIKinds::All()) {
                for (const UIKind::Call& c : k.calls) {
                    known += (known.empty() ? "" : ", ") + std::string(k.name) + "." + std::string(c.name);
                }
            }
            entry["call"].Error("unknown call \"" + call + "\" (known calls: " + known + ")");
            continue;
        }
        // Without "target" the call goes to the button's own node. A target that was given but not
        // found becomes null, and FindNode has then reported it.
        Node* target = binding.element;
        if (entry["target"].Exists()) {
            target = FindNode(*binding.element, entry["target"]);
        }
        if (!target) {
            continue;
        }
        Component* component = kind->find(*target);
        if (!component) {
            // The message goes to "target" if the file gives one; otherwise the call itself is at
            // fault for not suiting the button's node.
            entry[entry["target"].Exists() ? "target" : "call"].Error("expected a node with a " +
                                                                      std::string(kind->name) + ": \"" +
                                                                      target->name() + "\" has none");
            continue;
        }
        // The function is copied so that the listener does not depend on the table entry. The
        // component is held through a Ref that is tested at each tap: once the component is gone,
        // the tap does nothing.
        auto invoke = method->invoke;
        Ref<Component> ref(component);
        binding.button->onClick.Add(component, [ref, invoke] {
            if (ref) {
                invoke(*ref);
            }
        });
    }
}

} // namespace

UiLayout::Tree UiLayoutJson::Build(const JsonReader& root) {
    // The builder and its queues of readers end with this statement. The returned tree has its
    // links already resolved and does not need them.
    return TreeBuilder(root).Build();
}

UiLayoutJson::Result UiLayoutJson::Parse(std::string_view text, const std::string& label) {
    Result result;
    std::optional<Json> document;
    try {
        document = JsonReader::Parse(text, label, result.errors);
        if (document) {
            // A trial build checks everything a real one needs.
            Build(JsonReader(*document, label, result.errors));
        }
    } catch (const std::exception& failure) {
        // The reader checks every value before using it; this keeps a surprise in the file
        // from ending the program.
        result.errors.push_back(label + ": could not be read: " + failure.what());
    }
    // Needs a parsed document and an empty error list; otherwise the layout stays null. The
    // document can be moved now because the reader of the trial build, which looked into it, is
    // gone.
    if (document && result.errors.empty()) {
        result.layout = std::make_shared<UiLayout>(std::move(*document), label);
    }
    return result;
}

UiLayoutJson::Result UiLayoutJson::Load(const std::filesystem::path& dir) {
    const std::string label = ContentFiles::FolderLabel(dir) + "/" + std::string(FileName);
    std::error_code error;
    // With an error code the check does not throw: a path that cannot be examined is reported as
    // not found, just like a folder or a missing file.
    if (!std::filesystem::is_regular_file(dir / FileName, error)) {
        return Result{nullptr, {label + ": file not found"}};
    }
    const std::optional<std::string> text =
        ContentFiles::ReadWholeFile(dir / FileName, JsonReader::MaxFileSize);
    if (!text) {
        return Result{nullptr, {label + ": cannot be read"}};
    }
    // The label, made of the folder and the file name, goes along so that messages name the file
    // and the layout can keep it.
    return Parse(*text, label);
}

} // namespace Fenwold
