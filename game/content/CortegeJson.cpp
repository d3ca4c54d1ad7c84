/*
 * Fills the cortege section of the shared configuration from one JSON object, checking the
 * object's shape first and then each number against its own range.
 */
#include "game/content/CortegeJson.h"

#include "game/content/ContentLimits.h"

namespace Fenwold {

void CortegeJson::Read(const JsonReader& root, ContentContext& context) {
    using IntRange = JsonReader::IntRange;
    CortegeData& cortege = context.config.cortege;
    // If this check fails, nothing below runs and the section keeps its earlier values.
    if (!root.ExpectObject({"CortegeVisual", "HealthBasic", "HealthMultiplier", "DamageBasic",
                            "DamageMultimpier", "CreatureData"})) {
        return;
    }
    root.Required("CortegeVisual", cortege.CortegeVisual, JsonReader::Text::NonEmpty);
    // Base health must be at least 1, while the other numbers may be 0.
    root.Required("HealthBasic", cortege.HealthBasic, IntRange{1, ContentLimits::MaxCortegeHealth});
    root.Required("HealthMultiplier", cortege.HealthMultiplier, IntRange{0, ContentLimits::MaxHealth});
    root.Required("DamageBasic", cortege.DamageBasic, IntRange{0, ContentLimits::MaxDamage});
    root.Required("DamageMultimpier", cortege.DamageMultimpier, IntRange{0, ContentLimits::MaxDamage});
    cortege.CreatureData = context.ReadKind(root["CreatureData"], /*allowNone=*/true);
}

} // namespace Fenwold
