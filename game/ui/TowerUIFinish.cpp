/*
 * Counts fallen towers against the size of the list given to Initialize and turns the ratio into a
 * fill and a colour. Initialize must come first, since until then the total is 0 and no ratio can
 * be formed.
 */
#include "game/ui/TowerUIFinish.h"

#include "game/arena/Tower.h"
#include "game/ui/UIFields.h"
#include "platform/core/Console.h"
#include "platform/ui/Image.h"

#include <sstream>

namespace Fenwold {

void TowerUIFinish::Initialize(const std::vector<Ref<Tower>>& towers) {
    _towersAll = static_cast<int>(towers.size());
    for (const Ref<Tower>& entry : towers) {
        if (Tower* tower = entry.Get()) {
            tower->OnDie.Add(this, [this] { OnTowerDestroyed(); });
        }
    }
}

void TowerUIFinish::OnTowerDestroyed() {
    ++_towersDestroyed;
    if (_towersAll <= 0) {
        return; // called by hand on a bar that follows no tower
    }
    // Both counts are converted first, as integer division would give 0 until the last tower.
    const float p = static_cast<float>(_towersDestroyed) / static_cast<float>(_towersAll);
    std::ostringstream line;
    line << "Destoyed " << _towersDestroyed << " +  All " << _towersAll << " + calculate " << p;
    Console::Log(line.str());
    Image* fill = _fillImage.Get();
    if (!fill) {
        return;
    }
    fill->SetFillAmount(p);
    // The limits belong to the higher colour: with 4 towers the first fall gives 0.25, already
    // yellow, and the third gives 0.75, green. With 5 towers the first gives 0.2, still red.
    fill->color = p < _percentToYellow ? _redColor : p < _percentToGreen ? _yellowCollor : _greenCollor;
}

float TowerUIFinish::DestroyedFill() const {
    const Image* fill = _fillImage.Get();
    return fill ? fill->fillAmount() : 0.0f;
}

void TowerUIFinish::DescribeFields(UIFields& fields) {
    TowerUIBar::DescribeFields(fields);
    fields.Colour("_redColor", _redColor)
        .Colour("_yellowCollor", _yellowCollor)
        .Colour("_greenCollor", _greenCollor)
        .Reference("_fillImage", _fillImage);
}

} // namespace Fenwold
