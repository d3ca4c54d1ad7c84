#pragma once

#include "game/data/ConfigMaster.h"

#include <string_view>

namespace Fenwold {

class ArenaConfig;
class Node;
class Scene;
class TutorialManager;

// The tutorial's scene pieces, made in code:
//
//   "Tutorial/DefendMarker"  template of the marker over the cortege: a Renderer
//                            "DefendMarker" and a ClipPlayer whose "Hit" clip jolts it
//   TutorialHelper           on an arena level's "TutorialHelper" node: "Marker 1" and
//                            "Marker 2" over the first two towers of its first stage
//                            (hidden TargetEnemyUI pointers, each with a looping "Bob"
//                            clip and a "TAP" text), and
//                            "RoadArrow", an ArrowWorld over the start of that road
//   "Arrow"                  a hidden pointer under the tutorial's node, over the second
//                            tower of the first arena, shown when its first tower falls
class TutorialTemplates {
public:
    static constexpr std::string_view DefendMarkerTemplate = "Tutorial/DefendMarker";
    // Heights above a tower's foot and the road's start.
    static constexpr float MarkerHeight = 11.0f;
    static constexpr float ArrowHeight = 14.0f;
    static constexpr float RoadArrowHeight = 3.0f;

    // Adds the helper to `helper` (a level template's node) for the level's stages.
    static void BuildHelper(Node& helper, const ArenaConfig& config);
    // The marker template, the arrow, and the manager's authored settings.
    static void Build(Scene& scene, const ConfigMaster& config, TutorialManager& tutorial);
};

} // namespace Fenwold
