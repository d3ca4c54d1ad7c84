/*
 * Makes layer masks from layer names, looked up at each call; an unregistered trigger layer takes
 * nothing out of the full mask.
 */
#include "game/content/TapMask.h"

#include "game/content/ArenaBuilder.h"

namespace Fenwold {

LayerMask TapMask::Scene() {
    const std::optional<int> triggers = Layers::Global().Find(ArenaBuilder::TriggerLayer);
    return AllLayers & ~(triggers ? Layers::Bit(*triggers) : 0u);
}

LayerMask TapMask::Flyer() {
    return Layers::Global().Mask({"Pterodactyl"});
}

} // namespace Fenwold
