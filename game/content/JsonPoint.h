#pragma once

#include "game/content/JsonReader.h"

#include <glm/vec3.hpp>

namespace Fenwold {

// A point written [x, y, z]. Stores it and returns true, or reports why not (missing, not three
// numbers) and leaves `out` as it was.
bool ReadPoint(const JsonReader& point, glm::vec3& out);

} // namespace Fenwold
