#pragma once

#include "game/ui/TowerImageType.h"
#include "game/ui/UIBindable.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// One picture of a tower circle, shown only while the circle is in its state.
class TowerUIImage : public ComponentOf<TowerUIImage>, public UIBindable {
public:
    // Authored: the TowerImageType it stands for, as its number (0 Next, 1 Skipped,
    // 2 Destroyed).
    float _towerImageType = 0.0f;

    TowerImageType Type() const { return static_cast<TowerImageType>(static_cast<int>(_towerImageType)); }
    // Shows its node when `towerImageType` is its own, hides it otherwise.
    void Switcher(TowerImageType towerImageType);

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
