#pragma once

#include "platform/anim/ClipEvent.h"

#include <string>
#include <vector>

namespace Fenwold {

// Adds a message to `errors` for every event of a clip `length` seconds long that has no
// name or lies outside the clip. `at` is the clip's place with a trailing dot
// ("content/x.json: states[1].").
void CheckClipEvents(const std::vector<ClipEvent>& events, float length, const std::string& at,
                     std::vector<std::string>& errors);

} // namespace Fenwold
