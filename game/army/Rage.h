#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// The rage meter. Charging and spending come with the arena army; until then it holds
// its place in the registry.
class Rage : public ComponentOf<Rage> {};

} // namespace Fenwold
