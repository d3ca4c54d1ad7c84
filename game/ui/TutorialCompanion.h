#pragma once

#include "game/ui/UIWindow.h"

namespace Fenwold {

// The tutorial's companion prompt. Its contents come with the tutorial.
class TutorialCompanion : public ComponentOf<TutorialCompanion, UIWindow> {};

} // namespace Fenwold
