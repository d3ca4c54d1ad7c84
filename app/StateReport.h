#pragma once

#include <nlohmann/json.hpp>

namespace Fenwold {

class Scene;

// The `state` line of `fenwold sim`: one JSON object with the game state, the lit screen
// and windows, the shown labels, coins, level numbers, arena and stage. Keys are added as
// the game grows and never renamed.
class StateReport {
public:
    static nlohmann::ordered_json Build(const Scene& scene);
};

} // namespace Fenwold
