#pragma once

#include "game/arena/Ring.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads the settings of a squad's ring (content/README.md, "Squad rings"):
//
//   "ring": {"resolution": 128, "radiusIn": 0.3, "radiusOut": 0.5, "offset": [0.5, 0.5],
//            "filterMode": "bilinear", "wrapMode": "clamp",
//            "gradient": [[0, [1, 0.2, 0.2, 1]], [1, [1, 0.2, 0.2, 0]]]}
//
// Every field is optional (the Ring::Settings defaults). Each problem is reported through
// the reader with its field path; `out` takes only the fields that were read correctly.
// Returns whether there was none.
class RingJson {
public:
    static bool Read(const JsonReader& ring, Ring::Settings& out);
};

} // namespace Fenwold
