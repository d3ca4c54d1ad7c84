/*
 * Builds the console line by which strategies report their state changes, silent unless the
 * creature's debug flag is set.
 */
#include "game/creatures/CreatureStrategy.h"

#include "game/creatures/Creature.h"
#include "platform/core/Console.h"
#include "platform/scene/Node.h"

#include <string>

namespace Fenwold {

void CreatureStrategy::Trace(const Creature& creature, std::string_view what) {
    if (!creature.debug) {
        return;
    }
    // A missing visual or skin gives an empty name, so the message still prints.
    const Node* visual = creature.node().GetChild(0);
    const Node* skin = visual ? visual->GetChild(0) : nullptr;
    Console::Log((skin ? skin->name() : std::string()) + std::string(what));
}

} // namespace Fenwold
