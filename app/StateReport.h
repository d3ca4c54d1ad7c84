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

    // Parts of the report, for a reader that needs only some of it (the built-in player
    // asks several times a second): each part's keys are exactly the full report's, and a
    // part left out is missing. `state`, the record's numbers and `screen` are always there.
    enum Part : unsigned {
        Windows = 1u << 0,  // windows
        Labels = 1u << 1,   // labels
        Buttons = 1u << 2,  // buttons, buttonRects (with an interface)
        Lobby = 1u << 3,    // board, prices, cards, flyer
        Army = 1u << 4,     // unitsOut, unitsInCortege, targets, squads
        Field = 1u << 5,    // towers, captives, boosts, spawnTriggers
        LevelEnd = 1u << 6, // statistics, stars and what else the end shows
        Convoy = 1u << 7,   // cortege
        Hud = 1u << 8,      // rage, progressBar
        Tutorial = 1u << 9, // tutorial
        Companion = 1u << 10,
        Overlays = 1u << 11,
        All = ~0u,
    };
    static nlohmann::ordered_json Build(const Scene& scene, unsigned parts,
                                        const InterfaceService* interface = nullptr,
                                        const PointerRoute* route = nullptr);
};

} // namespace Fenwold
