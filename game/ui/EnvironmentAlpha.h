#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// A marker that authored nodes may carry; it does nothing.
class EnvironmentAlpha : public ComponentOf<EnvironmentAlpha> {};

} // namespace Fenwold
