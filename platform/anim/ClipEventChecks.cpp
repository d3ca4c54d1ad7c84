/*
 * Checks authored clip events field by field, appending one message per broken field, so an event
 * with neither a name nor a usable time yields two.
 */
#include "platform/anim/ClipEventChecks.h"

#include <cmath>
#include <sstream>

namespace Fenwold {

void CheckClipEvents(const std::vector<ClipEvent>& events, float length, const std::string& at,
                     std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ClipEvent& e = events[i];
        const std::string field = at + "events[" + std::to_string(i) + "].";
        if (e.name.empty()) {
            errors.push_back(field + "name: expected the event's name");
        }
        const float end = e.normalized ? 1.0f : length;
        // NaN and infinities fail here, and both ends are allowed: on a 2 s clip 2.0 passes and
        // 2.1 does not, while a normalised 1.5 fails whatever the length.
        if (!(std::isfinite(e.time) && e.time >= 0.0f && e.time <= end)) {
            std::ostringstream what;
            what << field << "time: expected a moment inside the clip, 0 to ";
            if (e.normalized) {
                what << "1 (normalised)";
            } else {
                what << length << " s";
            }
            errors.push_back(what.str());
        }
    }
}

} // namespace Fenwold
