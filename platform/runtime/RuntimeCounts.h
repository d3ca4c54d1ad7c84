#pragma once

#include <cstddef>
#include <string>

namespace Fenwold {

// What a running scene holds, counted cheaply, for finding leaks: a scene reloaded once and
// a scene reloaded fifty times from the same save must give equal counts. The object
// counts are the process's (every scene and template alive); the rest are the runtime's.
struct RuntimeCounts {
    // Nodes and components in memory, and the liveness records references test against
    // (one per object, kept as long as any reference to it).
    std::size_t nodes = 0;
    std::size_t components = 0;
    std::size_t livenessRecords = 0;
    // The scene's roots in play, its templates, and destroys waiting for their delay.
    std::size_t roots = 0;
    std::size_t templates = 0;
    std::size_t delayedDestroys = 0;
    // Timed sequences running in the scene, and coroutine frames alive in the process.
    std::size_t sequences = 0;
    std::size_t sequenceFrames = 0;
    std::size_t delayedCalls = 0;
    // Handlers held by every event of the process.
    std::size_t eventHandlers = 0;
    // Collider components in the physics service, colliders and bodies in its world.
    std::size_t colliders = 0;
    std::size_t worldColliders = 0;
    std::size_t bodies = 0;
    // Agent components in the navigation service, and agents in its crowd.
    std::size_t navAgents = 0;
    std::size_t crowdAgents = 0;
    // Components the animation service advances (animators, clip players, effects).
    std::size_t animated = 0;

    bool operator==(const RuntimeCounts&) const = default;
    // "nodes 1234, components 2345, …", for a test's message.
    std::string ToString() const;
};

} // namespace Fenwold
