#pragma once

#include "game/ui/UIKinds.h"
#include "platform/anim/Curve.h"
#include "platform/core/Ref.h"
#include "platform/scene/Node.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Fenwold {

// The authored settings of one interface component, listed by name. The layout loader
// fills them from content/ui.json (a reference field from a node path, a sprite from its
// name, and so on); the headless runner finds buttons and labels through them by path
// ("ReadyToPlayScreen.settings", "ReadyToPlayScreen.statsRealGroup._hpCountTxt").
//
//   void ReadyToPlayScreen::DescribeFields(UIFields& fields) {
//       fields.Reference("tapToPlay", tapToPlay).Flag("armyPlace", armyPlace, UIFields::Optional);
//   }
//
// The list holds references to the component's members: use it while the component lives.
class UIFields {
public:
    enum Requirement { Required, Optional };
    enum class Kind {
        Reference,
        ReferenceList,
        Sprite,
        SpriteList,
        Colour,
        Flag,
        Number,
        Curve,
        IntegerList
    };

    struct Field {
        std::string name;
        Kind kind = Kind::Reference;
        Requirement requirement = Required;
        // Reference kinds: what the node must carry, for messages ("Button", "node").
        std::string_view expected;
        // Reference: points the field at what `node` carries (nullptr clears it). False, and
        // the field unchanged, when the node has no such component.
        std::function<bool(Node*)> assign;
        // ReferenceList: empties the list / adds what `node` carries (false as above).
        std::function<void()> clear;
        std::function<bool(Node&)> append;
        // Reference kinds: what the field points at now, in order (an empty reference is a
        // nullptr entry).
        std::function<std::vector<Object*>()> targets;
        // Value kinds: the member itself.
        std::string* sprite = nullptr;
        std::vector<std::string>* sprites = nullptr;
        glm::vec4* colour = nullptr;
        bool* flag = nullptr;
        float* number = nullptr;
        // Number: the accepted values, both ends included.
        float minimum = -std::numeric_limits<float>::infinity();
        float maximum = std::numeric_limits<float>::infinity();
        // Curve: keys [time, value] in increasing time order.
        AnimationCurve* curve = nullptr;
        // IntegerList: the member, and what a list with no entry is told (empty: allowed).
        std::vector<int>* integers = nullptr;
        std::string emptyError;
    };

    // A reference to a node (T = Node) or to a component of kind T on a node.
    template <class T> UIFields& Reference(std::string_view name, Ref<T>& field, Requirement r = Required) {
        Field f = Make(name, Kind::Reference, r);
        f.expected = ExpectedName<T>();
        f.assign = [&field](Node* node) {
            if (!node) {
                field = Ref<T>();
                return true;
            }
            T* target = Resolve<T>(*node);
            if (target) {
                field = Ref<T>(target);
            }
            return target != nullptr;
        };
        f.targets = [&field] { return std::vector<Object*>{AsObject(field.Get())}; };
        _fields.push_back(std::move(f));
        return *this;
    }
    template <class T>
    UIFields& References(std::string_view name, std::vector<Ref<T>>& field, Requirement r = Required) {
        Field f = Make(name, Kind::ReferenceList, r);
        f.expected = ExpectedName<T>();
        f.clear = [&field] { field.clear(); };
        f.append = [&field](Node& node) {
            T* target = Resolve<T>(node);
            if (target) {
                field.push_back(Ref<T>(target));
            }
            return target != nullptr;
        };
        f.targets = [&field] {
            std::vector<Object*> all;
            for (const Ref<T>& ref : field) {
                all.push_back(AsObject(ref.Get()));
            }
            return all;
        };
        _fields.push_back(std::move(f));
        return *this;
    }
    UIFields& Sprite(std::string_view name, std::string& field, Requirement r = Required);
    UIFields& Sprites(std::string_view name, std::vector<std::string>& field, Requirement r = Required);
    UIFields& Colour(std::string_view name, glm::vec4& field, Requirement r = Required);
    UIFields& Flag(std::string_view name, bool& field, Requirement r = Required);
    UIFields& Number(std::string_view name, float& field, Requirement r = Required);
    UIFields& Number(std::string_view name, float& field, float minimum, float maximum,
                     Requirement r = Required);
    UIFields& Curve(std::string_view name, AnimationCurve& field, Requirement r = Required);
    // A list of whole numbers; with `emptyError`, a list without an entry is an authoring
    // error of that text.
    UIFields& Integers(std::string_view name, std::vector<int>& field, std::string emptyError = {},
                       Requirement r = Required);

    const std::vector<Field>& fields() const { return _fields; }
    // The field of this name, or nullptr.
    const Field* Find(std::string_view name) const;

private:
    static Field Make(std::string_view name, Kind kind, Requirement r);
    template <class T> static std::string_view ExpectedName() {
        if constexpr (std::is_same_v<T, Node>) {
            return "node";
        } else {
            return UIKinds::NameOf(std::type_index(typeid(T)));
        }
    }
    template <class T> static T* Resolve(Node& node) {
        if constexpr (std::is_same_v<T, Node>) {
            return &node;
        } else {
            return node.GetComponent<T>();
        }
    }
    template <class T> static Object* AsObject(T* target) { return target; }

    std::vector<Field> _fields;
};

} // namespace Fenwold
