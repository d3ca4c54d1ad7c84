#pragma once

#include "app/StateReport.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace Fenwold {

// What the built-in player reads at each look at the game, several times a second: the
// state report's open windows, lobby (board, prices, flyer), field (towers, captives,
// pick-ups), level end, cortege and hud (rage), each exactly as `state` prints it, without
// the labels, the squads' list, the tutorial, the companion and the overlays it never reads.
struct AutoPlayerView {
    static constexpr unsigned Parts = StateReport::Windows | StateReport::Lobby | StateReport::Field |
                                      StateReport::LevelEnd | StateReport::Convoy | StateReport::Hud;

    static nlohmann::ordered_json Look(const Scene& scene) { return StateReport::Build(scene, Parts); }
};

} // namespace Fenwold
