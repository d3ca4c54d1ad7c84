#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// A window of the tutorial about the companion, for the designers to fill; no step of the
// flow opens it yet.
class TutorialCompanion : public ComponentOf<TutorialCompanion, UIWindow> {};

} // namespace Fenwold
