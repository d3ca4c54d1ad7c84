#pragma once

#include "platform/physics/Layers.h"

namespace Fenwold {

// The layers a finger presses in the game scene: every layer but the spawn trigger
// volumes, which a finger passes through. The window's clicks, a script's `click` and its
// `tap squad/tower/boost` shortcuts all press with it.
class TapMask {
public:
    static LayerMask Scene();
    // The flyer crossing the lobby, which the lobby input points at alone.
    static LayerMask Flyer();
};

} // namespace Fenwold
