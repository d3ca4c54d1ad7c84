#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace Fenwold {

class Node;
class PowerUManager;
class Scene;

// Builds the power overlay's label templates and puts the overlay manager on a screen:
//
//   CreatureLabel   PowerUICreature, CreatureLabelSize, anchored at its parent's lower-left
//                   corner and centred on its anchored position: an "Arrow" image, a "Health" group (back and
//                   front images and the health number) and a "Power" group (the same for the strength);
//   CortegeLabel    PowerUICortege, CortegeLabelSize, likewise anchored: an "Arrow", the
//                   health number with its hit pulse ("Damage", 0.3 s), the occupancy
//                   "Current" / "Max", and the "Strength" and "ArmyPower" numbers.
//
// Templates already present under a name are kept.
class PowerUTemplates {
public:
    static constexpr std::string_view CreatureLabel = "UI/PowerUICreature";
    static constexpr std::string_view CortegeLabel = "UI/PowerUICortege";
    static constexpr glm::vec2 CreatureLabelSize{220.0f, 120.0f};
    static constexpr glm::vec2 CortegeLabelSize{260.0f, 140.0f};

    static void Build(Scene& scene);
    // Builds the templates and adds a "PowerUI" child filling `screen` (a node on a canvas)
    // with a PowerUManager using them, its squad labels under a "Squads" child; the camera
    // and canvas are left to the manager's fallbacks (main camera, the node's canvas).
    static PowerUManager& Install(Scene& scene, Node& screen);
};

} // namespace Fenwold
