#pragma once

#include <nlohmann/json.hpp>

namespace Fenwold {

class InterfaceService;
class Scene;

// The `state` line of `fenwold sim`: one JSON object with the game state, the lit screen
// and windows, the shown labels, coins, level numbers, arena and stage. Keys are added as
// the game grows and never renamed.
class StateReport {
public:
    // With the scene's interface, `buttons` lists what a tap by path would reach now.
    static nlohmann::ordered_json Build(const Scene& scene, const InterfaceService* interface = nullptr);
};

} // namespace Fenwold
