/*
 * Collects descriptions of a component's members so that other code can fill or inspect them by
 * name. Each adding method takes a base entry from Make, sets the pointer that suits its kind,
 * appends the entry and returns the same list for chaining. The member pointers of other kinds
 * stay null, so a reader must check the kind before following one.
 */
#include "game/ui/UIFields.h"

#include <algorithm>

namespace Fenwold {

UIFields::Field UIFields::Make(std::string_view name, Kind kind, Requirement r) {
    Field f;
    // The name is copied, so the caller's view need not outlive the call.
    f.name = std::string(name);
    f.kind = kind;
    f.requirement = r;
    return f;
}

UIFields& UIFields::Sprite(std::string_view name, std::string& field, Requirement r) {
    Field f = Make(name, Kind::Sprite, r);
    f.sprite = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Sprites(std::string_view name, std::vector<std::string>& field, Requirement r) {
    Field f = Make(name, Kind::SpriteList, r);
    f.sprites = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Colour(std::string_view name, glm::vec4& field, Requirement r) {
    Field f = Make(name, Kind::Colour, r);
    f.colour = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Flag(std::string_view name, bool& field, Requirement r) {
    Field f = Make(name, Kind::Flag, r);
    f.flag = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Number(std::string_view name, float& field, Requirement r) {
    Field f = Make(name, Kind::Number, r);
    f.number = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Number(std::string_view name, float& field, float minimum, float maximum, Requirement r) {
    // The plain overload appends the entry with infinite limits, so back() is that very entry and
    // the range can be narrowed in place.
    Number(name, field, r);
    _fields.back().minimum = minimum;
    _fields.back().maximum = maximum;
    return *this;
}

UIFields& UIFields::Curve(std::string_view name, AnimationCurve& field, Requirement r) {
    Field f = Make(name, Kind::Curve, r);
    f.curve = &field;
    _fields.push_back(std::move(f));
    return *this;
}

UIFields& UIFields::Integers(std::string_view name, std::vector<int>& field, std::string emptyError,
                             Requirement r) {
    Field f = Make(name, Kind::IntegerList, r);
    f.integers = &field;
    f.emptyError = std::move(emptyError);
    _fields.push_back(std::move(f));
    return *this;
}

// Names are not checked for duplicates on adding; the first match wins. The pointer leads into the
// vector, so adding another field afterwards may invalidate it.
const UIFields::Field* UIFields::Find(std::string_view name) const {
    auto it = std::find_if(_fields.begin(), _fields.end(), [&](const Field& f) { return f.name == name; });
    return it == _fields.end() ? nullptr : &*it;
}

} // namespace Fenwold
