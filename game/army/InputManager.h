#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// The lobby's pointer input over the merge board. The board and its carry / merge rules
// come with the merge board; until then it only holds its place in the registry.
class InputManager : public ComponentOf<InputManager> {};

} // namespace Fenwold
