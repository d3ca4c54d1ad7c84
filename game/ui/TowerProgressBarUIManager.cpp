/*
 * Builds a row of bar elements from templates and fills them as the cortege moves. Initialize
 * looks up the stage, its road and the cortege, hands the towers and the two end points to Build,
 * and subscribes UpdateProgressMove to the cortege's position event. CreateUI appends each element
 * to `_towerUIs`, whose order is also the order of filling, so the order of the calls in Build
 * sets how the bar reads.
 */
#include "game/ui/TowerProgressBarUIManager.h"

#include "game/arena/Arena.h"
#include "game/arena/ArenaUnits.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/Cortege.h"
#include "game/arena/StageConfig.h"
#include "game/core/ManagerContainer.h"
#include "game/ui/TowerUIBetween.h"
#include "game/ui/TowerUICircle.h"
#include "game/ui/TowerUIFinish.h"
#include "game/ui/TowerUIStart.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/HorizontalLayout.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Fenwold {

template <class T> T* TowerProgressBarUIManager::CreateUI(const T* progressBarUI) {
    Scene* world = scene();
    HorizontalLayout* row = _parentGO.Get();
    if (!world || !progressBarUI || !row) {
        return nullptr;
    }
    Node& copy = world->Instantiate(progressBarUI->node(), &row->node());
    copy.SetAsLastSibling();
    copy.SetActive(true);
    T* element = copy.GetComponent<T>();
    // A copy without the expected component is not recorded, so it takes no share of the distance
    // in UpdateProgressMove.
    if (element) {
        element->ResetFill();
        _towerUIs.emplace_back(element);
    }
    return element;
}

// The template's body is visible only here, so the four element types are instantiated explicitly
// for callers in other source files.
template TowerUIStart* TowerProgressBarUIManager::CreateUI(const TowerUIStart*);
template TowerUIBetween* TowerProgressBarUIManager::CreateUI(const TowerUIBetween*);
template TowerUICircle* TowerProgressBarUIManager::CreateUI(const TowerUICircle*);
template TowerUIFinish* TowerProgressBarUIManager::CreateUI(const TowerUIFinish*);

void TowerProgressBarUIManager::Initialize() {
    const ManagerContainer* container = _managerContainer.Get();
    const Arena* arena = container ? container->Arena() : nullptr;
    const StageConfig* stage = arena ? arena->StageCurrent() : nullptr;
    const ArenaUnits* creatures = container ? container->Units() : nullptr;
    Cortege* cortege = creatures ? creatures->CortegeInGame() : nullptr;
    const BezierFullPatth* road = stage ? stage->GetBezierFullPatth() : nullptr;
    // A missing container, arena or stage leaves the cortege or the road null, so these tests
    // cover the whole chain and `stage` can be used below.
    if (!cortege || !road || road->Paths().empty() || !road->Paths().back().P3()) {
        return;
    }
    Build(stage->Towers(), cortege->node().position(), road->Paths().back().P3()->position());
    // Subscribed after Build, so the first position reported already finds the elements and the
    // distance in place.
    cortege->OnUpdatePosition.Add(this, [this](glm::vec3 position) { UpdateProgressMove(position); });
}

void TowerProgressBarUIManager::Build(const std::vector<Ref<Tower>>& towers, glm::vec3 start,
                                      glm::vec3 finish) {
    CreateUI(_startImagePrefab.Get());
    CreateUI(_betweenImagePrefab.Get());
    for (const Ref<Tower>& entry : towers) {
        // An entry that yields no tower adds neither a circle nor a stretch, which keeps the two
        // paired.
        if (Tower* tower = entry.Get()) {
            if (TowerUICircle* circle = CreateUI(_towerUICircle.Get())) {
                circle->Initialize(*tower);
            }
            CreateUI(_betweenImagePrefab.Get());
        }
    }
    if (TowerUIFinish* last = CreateUI(_finishImagePrefab.Get())) {
        last->Initialize(towers);
    }
    _finishCortegePositon = finish;
    _startCortegePosition = start;
    _distanceStartToFinish = glm::distance(start, finish);
}

void TowerProgressBarUIManager::UpdateProgressMove(glm::vec3 currentPosition) {
    const std::size_t n = _towerUIs.size();
    // A road that ends where it starts gives no measure (and a division by zero).
    if (n == 0 || !(_distanceStartToFinish > 0.0f)) {
        return;
    }
    const float d = glm::distance(_startCortegePosition, currentPosition);
    // Held at n: past the last element there is nothing to fill.
    const float q = std::min(d / _distanceStartToFinish * static_cast<float>(n), static_cast<float>(n));
    // With 5 elements and half the distance covered, q is 2.5: elements 0 and 1 are filled and
    // element 2 gets 0.5. The test is a strict > 1, so q = 2 stops at element 1 with a fill of 1.
    // Earlier elements are refilled on each call, so a long jump between two positions leaves no
    // gap.
    std::size_t i = 0;
    while (i + 1 < n && q - static_cast<float>(i) > 1.0f) {
        if (TowerUIBar* element = _towerUIs[i].Get()) {
            element->UpdateFill(1.0f);
        }
        ++i;
    }
    if (TowerUIBar* element = _towerUIs[i].Get()) {
        element->UpdateFill(q - static_cast<float>(i));
    }
}

void TowerProgressBarUIManager::DescribeFields(UIFields& fields) {
    fields.Reference("_startImagePrefab", _startImagePrefab)
        .Reference("_finishImagePrefab", _finishImagePrefab)
        .Reference("_betweenImagePrefab", _betweenImagePrefab)
        .Reference("_towerUICircle", _towerUICircle)
        .Reference("_parentGO", _parentGO);
}

} // namespace Fenwold
