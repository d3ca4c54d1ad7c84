/*
 * Lists the pointer's node as optional, so callers of GetParent must expect nullptr.
 */
#include "game/ui/TutorialObject.h"

#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void TutorialObject::DescribeFields(UIFields& fields) {
    fields.Reference("_parent", _parent, UIFields::Optional);
}

} // namespace Fenwold
