#pragma once

namespace Fenwold {

// The movement settings of one agent. Lengths in world units, times in seconds.
struct NavAgentParams {
    // Top speed along the ground (horizontal), units per second; pushes from other agents
    // come on top. >= 0.
    float speed = 3.5f;
    // Largest change of velocity per second, units per second squared; also the braking
    // used to stop at the destination and after ResetPath. >= 0 (0: the agent never moves).
    float acceleration = 8.0f;
    // How fast the facing (NavAgents::Forward) turns toward the direction of travel,
    // degrees per second. >= 0.
    float angularSpeed = 120.0f;
    // The agent arrives, and stops, when its path has this much or less left. >= 0.
    float stoppingDistance = 0.0f;
    // Body radius: how close other agents come. The mesh keeps the agent centre away
    // from walls by the radius it was baked for, whatever this one is. >= 0.
    float radius = 0.5f;
    // Body height, for which other agents count as overlapping. > 0.
    float height = 2.0f;
    // Steer around other agents ahead; when off, agents still push apart on contact.
    bool avoidOthers = true;
};

} // namespace Fenwold
