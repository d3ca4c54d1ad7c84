#pragma once

#include <nlohmann/json.hpp>

namespace Fenwold {

class InterfaceService;
class PointerRoute;
class Scene;

// The `state` line of `fenwold sim`: one JSON object with the game state, the lit screen
// and windows, the shown labels, coins, level numbers, arena and stage. Keys are added as
// the game grows and never renamed.
class StateReport {
public:
    // With the scene's interface, `buttons` lists what a tap by path would reach now; with
    // the host's pointer route, `buttonRects`, each squad's, tower's and pick-up's
    // `screenRect` and `flyerScreenRect` say where a click reaches them.
    static nlohmann::ordered_json Build(const Scene& scene, const InterfaceService* interface = nullptr,
                                        const PointerRoute* route = nullptr);
};

} // namespace Fenwold
