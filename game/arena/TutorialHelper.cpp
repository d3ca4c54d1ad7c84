/*
 * Walks a player through two tower falls by showing one marker at a time. Init watches the first
 * tower's OnDie; that fall leads to NextTower, which raises OnTapTower and starts watching the
 * second tower, whose fall ends the sequence. A watch id of 0 means that no subscription is held.
 */
#include "game/arena/TutorialHelper.h"

#include "game/arena/TargetEnemyUI.h"
#include "game/arena/Tower.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"

#include <utility>

namespace Fenwold {

void TutorialHelper::Awake() {
    HideMarker(targetTower_01.Get());
    HideMarker(targetTower_02.Get());
}

void TutorialHelper::Init(Camera* camera) {
    _camera = camera;
    // Old subscriptions go before new ones are added, or after a second Init one fall would run
    // NextTower twice. The exchange also sets the id to 0, so it can't be removed again.
    if (Tower* first = tower_01.Get(); first && _firstWatch != 0) {
        first->OnDie.Remove(std::exchange(_firstWatch, 0));
    }
    if (Tower* second = tower_02.Get(); second && _secondWatch != 0) {
        second->OnDie.Remove(std::exchange(_secondWatch, 0));
    }
    HideMarker(targetTower_02.Get());
    ShowMarker(targetTower_01.Get());
    if (Tower* first = tower_01.Get()) {
        _firstWatch = first->OnDie.Add(this, [this] { NextTower(); });
    }
}

// Swaps the references but moves no subscription: a watch set by Init would stay on the old tower.
// A null tower leaves its marker where it was.
void TutorialHelper::UseTowers(Tower* first, Tower* second) {
    auto move = [this](TargetEnemyUI* marker, const Tower* tower) {
        if (marker && tower) {
            marker->node().SetPosition(tower->node().position() + glm::vec3(0.0f, markerHeight, 0.0f));
        }
    };
    move(targetTower_01.Get(), first);
    move(targetTower_02.Get(), second);
    tower_01 = first;
    tower_02 = second;
}

bool TutorialHelper::FirstMarkerShown() const {
    const TargetEnemyUI* marker = targetTower_01.Get();
    return marker && marker->node().activeSelf();
}

bool TutorialHelper::SecondMarkerShown() const {
    const TargetEnemyUI* marker = targetTower_02.Get();
    return marker && marker->node().activeSelf();
}

void TutorialHelper::NextTower() {
    if (Tower* first = tower_01.Get()) {
        // The watch ends before listeners run, so the first tower can't bring the sequence here
        // again.
        first->OnDie.Remove(std::exchange(_firstWatch, 0));
    }
    HideMarker(targetTower_01.Get());
    // A listener may end the level and this helper with it.
    const Ref<TutorialHelper> self(this);
    OnTapTower.Invoke();
    if (!self) {
        return;
    }
    ShowMarker(targetTower_02.Get());
    if (Tower* second = tower_02.Get()) {
        _secondWatch = second->OnDie.Add(this, [this] { EndShowTawerTarge(); });
    }
}

void TutorialHelper::EndShowTawerTarge() {
    if (Tower* second = tower_02.Get()) {
        second->OnDie.Remove(std::exchange(_secondWatch, 0));
    }
    HideMarker(targetTower_02.Get());
}

void TutorialHelper::ShowMarker(TargetEnemyUI* marker) const {
    // With 0: no count, the text stays as authored.
    if (marker) {
        marker->Init(_camera.Get(), 0);
    }
}

void TutorialHelper::HideMarker(TargetEnemyUI* marker) {
    if (marker) {
        marker->node().SetActive(false);
    }
}

} // namespace Fenwold
