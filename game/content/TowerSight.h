#pragma once

#include "game/data/ArenaCameraData.h"
#include "game/data/ConfigMaster.h"
#include "game/data/StageData.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Fenwold {

class UiLayout;

// How long each tower of a stage can be tapped while the cortege drives: the cortege is
// followed from its spawn point along the road at the follower's pace (0.05 units per fixed
// step, trailing the curve by one unit), the arena camera framed on it as the content says,
// and a tower counts as in view while its whole body is on the reference view, clear of the
// arena screen's panels, and at least `minSize` × `minSize` there.
//
//   TowerSight::View view{.camera = config.arenaCamera, .hud = TowerSight::HudRects(layout)};
//   std::vector<float> seconds = TowerSight::SecondsInView(config.arenas[0].stages[0], view);
//   std::vector<std::string> faults = TowerSight::Check(config, view, "content/arenas.json");
class TowerSight {
public:
    // A rectangle of the reference view: top-left corner and size, y down.
    struct ViewRect {
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
    };
    struct View {
        ArenaCameraData camera;
        glm::vec2 size{1080.0f, 1920.0f};
        // What covers the view during a level (the arena screen's panels).
        std::vector<ViewRect> hud;
        float minSize = 80.0f;
        // The fixed step of the game's default settings.
        float fixedStep = 0.02f;
    };
    // Seconds a tower must stay in view.
    static constexpr float MinSeconds = 3.0f;

    // The longest stretch, in seconds, that each tower of `stage` stays in view, in tower order.
    static std::vector<float> SecondsInView(const StageData& stage, const View& view);
    // One line per tower in view for less than MinSeconds, naming its arena, stage and field
    // path in `label` (the arenas file as messages name it).
    static std::vector<std::string> Check(const ConfigMaster& config, const View& view,
                                          const std::string& label);
    // The panels of the arena screen that stand over the field, in the reference view.
    static std::vector<ViewRect> HudRects(const UiLayout& layout);
};

} // namespace Fenwold
