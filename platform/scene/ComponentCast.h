#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

namespace Fenwold {

// `dynamic_cast<T*>(component)` without its cost on every call: whether a component's own
// class is a T is worked out once per class (by dynamic_cast) and kept in a small table for
// T, keyed by the class's type_info; then the answer is a table look-up and a static_cast.
// Lookups walk every component of a node and every node up a tree, asking "a Canvas?" of
// components that are not, which a dynamic_cast answers only after comparing type names.
// Main thread only, as the scene is.
template <class T> T* ComponentCast(Component* component) {
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
        if (!component) {
            return nullptr;
        }
        struct Slot {
            const std::type_info* type = nullptr;
            bool isA = false;
        };
        // Direct-mapped: a class whose slot another holds is asked again, never answered
        // wrongly.
        static Slot slots[64];
        const std::type_info* type = &typeid(*component);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (slot.type != type) {
            slot = Slot{type, dynamic_cast<T*>(component) != nullptr};
        }
        return slot.isA ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Fenwold
