/*
 * Each call builds anew from the stored document; where asserts are compiled out, any errors
 * collected here are dropped.
 */
#include "game/content/UiLayout.h"

#include "game/content/UiLayoutJson.h"
#include "platform/scene/Node.h"

#include <cassert>

namespace Fenwold {

UiLayout::Tree UiLayout::Build() const {
    std::vector<std::string> errors;
    Tree tree = UiLayoutJson::Build(JsonReader(_document, _label, errors));
    assert(errors.empty() && "the layout was checked when it was loaded");
    return tree;
}

} // namespace Fenwold
