#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

class HorizontalLayout;
class ManagerContainer;
class Tower;
class TowerUIBar;
class TowerUIBetween;
class TowerUICircle;
class TowerUIFinish;
class TowerUIStart;

// The arena screen's road progress bar: start, a stretch, then a circle and a stretch per
// tower of the stage in authored order, then the finish (2N + 3 elements for N towers).
// Each fixed step the cortege reports its position and the bar fills by the straight-line
// distance from where the cortege stood when the bar was built, against the distance from
// there to the end of the stage's road:
//
//   q = d / _distanceStartToFinish × n        n elements
//   elements 0 .. i − 1 full while q − i > 1, element i = q − i, the rest as they were
//
// q is held at n, so a road that strays farther from the start than its own end fills the
// bar and never writes past its last element. A road that ends where it starts has no
// distance to measure and leaves the bar empty.
class TowerProgressBarUIManager : public ComponentOf<TowerProgressBarUIManager>, public UIBindable {
public:
    /// @name Authored
    /// @{
    // Set by the scene builder (the layout holds no managers).
    Ref<ManagerContainer> _managerContainer;
    Ref<TowerUIStart> _startImagePrefab;
    Ref<TowerUIFinish> _finishImagePrefab;
    Ref<TowerUIBetween> _betweenImagePrefab;
    Ref<TowerUICircle> _towerUICircle;
    Ref<HorizontalLayout> _parentGO;
    /// @}

    // Builds the bar for the current stage from where the arena cortege stands to the last
    // point of the stage's road, and follows the cortege's position. Nothing without an
    // arena stage, its road or a cortege.
    void Initialize();
    // Builds the bar for these towers, in order, between two world points.
    void Build(const std::vector<Ref<Tower>>& towers, glm::vec3 start, glm::vec3 finish);
    // A copy of the template as the last child of the row, its fill reset, appended to the
    // elements; nullptr without a template or row.
    template <class T> T* CreateUI(const T* progressBarUI);
    // Fills the bar for a cortege position.
    void UpdateProgressMove(glm::vec3 currentPosition);

    const std::vector<Ref<TowerUIBar>>& TowerUIs() const { return _towerUIs; }
    float DistanceStartToFinish() const { return _distanceStartToFinish; }

    void DescribeFields(UIFields& fields) override;

private:
    std::vector<Ref<TowerUIBar>> _towerUIs;
    glm::vec3 _startCortegePosition{0.0f};
    glm::vec3 _finishCortegePositon{0.0f};
    float _distanceStartToFinish = 0.0f;
};

} // namespace Fenwold
