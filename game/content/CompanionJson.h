#pragma once

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"

namespace Fenwold {

// Reads companion.json into the configuration's CompanionData: the healer's CompanionHealerConfig
// (`timePlay`, `timeBetweenHeal`, `percentHeal`, all required), the lobby `price` and the
// flight's `spawnPosition` and `finishPosition`.
//
// Checked: timePlay from 1 to 3600 s (a companion of less than a second would be removed
// as it appears); timeBetweenHeal from 1 to 3600 s; percentHeal from 0 to 100; a price from
// 0 to ContentLimits::MaxPrice coins; the two places as points [x, y, z] apart from each
// other (the flight in would end where it started).
class CompanionJson {
public:
    static void Read(const JsonReader& root, ContentContext& context);
};

} // namespace Fenwold
