/*
 * Checks an authored clip and collects a message for each problem instead of stopping at the
 * first, so one call reports them together.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/ClipEventChecks.h"

#include <cmath>
#include <string>

namespace Fenwold {

std::vector<std::string> AnimationClip::Validate(std::string_view source, std::string_view path) const {
    std::vector<std::string> errors;
    const std::string at = std::string(source) + ": " + std::string(path) + ".";
    // The finite test catches infinity, which would pass the comparison with 0; a length of 0 is
    // refused too.
    if (!(std::isfinite(length) && length > 0.0f)) {
        errors.push_back(at + "length: expected a positive number of seconds");
    }
    if (!position.IsOrdered()) {
        errors.push_back(at + "position: expected keys in increasing time order");
    }
    if (!rotation.IsOrdered()) {
        errors.push_back(at + "rotation: expected keys in increasing time order");
    }
    if (!scale.IsOrdered()) {
        errors.push_back(at + "scale: expected keys in increasing time order");
    }
    CheckClipEvents(events, length, at, errors);
    return errors;
}

} // namespace Fenwold
