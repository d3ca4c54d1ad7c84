#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// A marker that authored nodes may carry; it does nothing.
class Test : public ComponentOf<Test> {};

} // namespace Fenwold
