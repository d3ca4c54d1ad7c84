#pragma once

#include "platform/ui/Rect.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Fenwold {

class Camera;
class Canvas;
class Node;
class WorldText;

// Keeps the tap prompts (the world texts over the squads, "TAP x5", and over the
// tutorial's towers, "TAP") clear of what the arena screen draws over the scene: the
// labels' pictures and texts (a squad's arrow among them), the screen's panels (the road
// bar, the captive counter, the rage button) and each other. From the top of the view
// down, a prompt that would meet one is moved along the camera's up to the nearer place,
// just over or just under what it meets, that is clear and on the view (a squad's prompt
// under its arrow sits just below it or just above). A clear prompt stays at its authored
// place.
//
//   std::vector<Rect> taken = labelGraphics;                 // canvas units
//   TapPromptClearance::Apply(taken, panels, camera, canvas); // every shown prompt
class TapPromptClearance {
public:
    // Canvas units between a moved prompt and what it was moved clear of.
    static constexpr float Gap = 8.0f;
    // Wider than the font's advance, in lines (ems), for every character a prompt is made
    // of (capitals other than M and W, digits, small letters such as x, the space): a box
    // this wide a character holds the drawn text.
    static constexpr float Advance = 0.72f;

    // The box the text covers on the canvas as the camera shows it: centred on its node, a
    // line high and Advance a character wide; nothing behind the camera or without text.
    static std::optional<Rect> BoxOf(const WorldText& text, const Camera& camera, const Canvas& canvas);
    // Moves every shown prompt clear of `taken` and `panels` (canvas rectangles), adding
    // the box of each to `taken` as it goes.
    static void Apply(std::vector<Rect>& taken, const std::vector<Rect>& panels, const Camera& camera,
                      const Canvas& canvas);
    // Characters of UTF-8 text (its continuation bytes not counted).
    static int Characters(std::string_view utf8);
};

} // namespace Fenwold
