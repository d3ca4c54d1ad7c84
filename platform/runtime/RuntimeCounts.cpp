/*
 * Builds the one-line text that a count comparison prints: a lambda appends each name and value to
 * a shared string, in the order of the calls. A separator goes in only once the string holds
 * something, so nodes 3 and components 5 begin "nodes 3, components 5".
 */
#include "platform/runtime/RuntimeCounts.h"

namespace Fenwold {

std::string RuntimeCounts::ToString() const {
    std::string text;
    const auto add = [&text](const char* name, std::size_t value) {
        text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(value);
    };
    add("nodes", nodes);
    add("components", components);
    add("livenessRecords", livenessRecords);
    add("roots", roots);
    add("templates", templates);
    add("delayedDestroys", delayedDestroys);
    add("sequences", sequences);
    add("sequenceFrames", sequenceFrames);
    add("delayedCalls", delayedCalls);
    add("eventHandlers", eventHandlers);
    add("colliders", colliders);
    add("worldColliders", worldColliders);
    add("bodies", bodies);
    add("navAgents", navAgents);
    add("crowdAgents", crowdAgents);
    add("animated", animated);
    return text;
}

} // namespace Fenwold
