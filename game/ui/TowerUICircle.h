#pragma once

#include "game/ui/TowerImageType.h"
#include "game/ui/TowerUIBar.h"

#include <vector>

namespace Fenwold {

class Tower;
class TowerUIImage;

// A tower's circle on the road progress bar: Next until the tower falls, then Destroyed
// for good.
class TowerUICircle : public ComponentOf<TowerUICircle, TowerUIBar> {
public:
    // Authored: its pictures, one per state.
    std::vector<Ref<TowerUIImage>> _towerUIImages;

    // Follows the tower's fall and shows Next.
    void Initialize(Tower& tower);
    // Shows Destroyed.
    void OnTowerDestroyed();
    // Every picture switched to `type`.
    void Switch(TowerImageType type);
    TowerImageType Shown() const { return _shown; }

    void DescribeFields(UIFields& fields) override;

private:
    TowerImageType _shown = TowerImageType::Next;
};

} // namespace Fenwold
