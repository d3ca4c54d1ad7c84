#pragma once

#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Fenwold {

class Component;
class Node;

// One kind of interface component that a layout may put on a node: its name in
// content/ui.json, its C++ type and what it is.
struct UIKind {
    enum class Role {
        Screen, // derives from UIScreen
        Window, // derives from UIWindow
        Part,   // a game widget with authored fields (UIBindable)
        Widget, // a runtime widget (Image, Text, Button, ...): the layout builds it from its own key
    };
    // A method a button can call when tapped, named in the layout ("Toggle.SwitchToggle").
    struct Call {
        std::string_view name;
        void (*invoke)(Component&);
    };

    std::string_view name;
    std::type_index type;
    Role role = Role::Part;
    // Adds a new component of this kind to the node (nullptr for widgets).
    Component& (*add)(Node&) = nullptr;
    // The first component of exactly this kind on the node, or nullptr.
    Component* (*find)(const Node&) = nullptr;
    std::vector<Call> calls;
};

// Every kind the layout knows, screens and windows first in the order of the screen and
// window table, then the widgets.
class UIKinds {
public:
    UIKinds() = delete;

    static const std::vector<UIKind>& All();
    // The kind of this name, or nullptr.
    static const UIKind* Find(std::string_view name);
    // The kind of exactly this component's type, or nullptr.
    static const UIKind* Of(const Component& component);
    // The name of a type's kind ("Button", "ReadyToPlayScreen"); "component" for others.
    static std::string_view NameOf(std::type_index type);
    // The kind name of the component ("" when it has none).
    static std::string_view NameOf(const Component& component);
};

} // namespace Fenwold
