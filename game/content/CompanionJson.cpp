/*
 * Fills the companion part of the shared configuration from one parsed JSON object. Values go
 * straight into place as they are read, and one that fails its check does not stop the later ones
 * from being checked.
 */
#include "game/content/CompanionJson.h"

#include "game/content/ContentLimits.h"
#include "game/content/JsonPoint.h"
#include "game/data/CompanionData.h"

#include <glm/geometric.hpp>

namespace Fenwold {

namespace {} // namespace

void CompanionJson::Read(const JsonReader& root, ContentContext& context) {
    using FloatRange = JsonReader::FloatRange;
    using IntRange = JsonReader::IntRange;
    CompanionData& companion = context.config.companion;
    if (!root.ExpectObject({"timePlay", "timeBetweenHeal", "percentHeal", "price", "spawnPosition",
                            "finishPosition", "escortOffset"})) {
        return;
    }
    CompanionHealerConfig& healer = companion.healer;
    root.Required("timePlay", healer.timePlay, FloatRange{1.0f, 3600.0f});
    root.Required("timeBetweenHeal", healer.timeBetweenHeal, IntRange{1, 3600});
    root.Required("percentHeal", healer.percentHeal, IntRange{0, 100});
    root.Required("price", companion.price, IntRange{0, ContentLimits::MaxPrice});
    const bool spawn = ReadPoint(root["spawnPosition"], companion.spawnPosition);
    const bool finish = ReadPoint(root["finishPosition"], companion.finishPosition);
    // An absent offset is not an error: the companion then keeps the value it already had.
    if (root["escortOffset"].Exists()) {
        ReadPoint(root["escortOffset"], companion.escortOffset);
    }
    // The distance is compared only when both points were read, so a bad point does not bring a
    // second, misleading error. Points 0.0005 apart are refused, points 0.002 apart pass.
    if (spawn && finish && glm::length(companion.finishPosition - companion.spawnPosition) < 0.001f) {
        root["finishPosition"].Error(
            "expected a point away from spawnPosition (the companion flies between them)");
    }
}

} // namespace Fenwold
