/*
 * Keeps a circle's pictures in step with its tower: the tower's OnDie leads to Switch, which
 * records the state and passes it on, leaving each picture to decide whether it shows.
 */
#include "game/ui/TowerUICircle.h"

#include "game/arena/Tower.h"
#include "game/ui/TowerUIImage.h"
#include "game/ui/UIFields.h"

namespace Fenwold {

void TowerUICircle::Initialize(Tower& tower) {
    tower.OnDie.Add(this, [this] { OnTowerDestroyed(); });
    Switch(TowerImageType::Next);
}

void TowerUICircle::OnTowerDestroyed() {
    Switch(TowerImageType::Destroyed);
}

void TowerUICircle::Switch(TowerImageType type) {
    _shown = type;
    for (const Ref<TowerUIImage>& image : _towerUIImages) {
        if (TowerUIImage* picture = image.Get()) {
            picture->Switcher(type);
        }
    }
}

void TowerUICircle::DescribeFields(UIFields& fields) {
    // The base lists the fill background; without this call the layout could not bind it.
    TowerUIBar::DescribeFields(fields);
    fields.References("_towerUIImages", _towerUIImages);
}

} // namespace Fenwold
