#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Camera;
class Node;
class TargetEnemyUI;
class Tower;

// The first arena's tower markers for a first-time player: a pointer over the first
// tower from the start, then, once it falls, over the second; hidden when that one falls.
//
//   helper.Init(camera);                 // arena start-up, arena 0, tutorial not passed
//   helper.OnTapTower.Add(owner, show);  // the first tower fell
//
// The second tower falling first changes nothing: its fall is watched only once its
// marker is up.
class TutorialHelper : public ComponentOf<TutorialHelper> {
public:
    // Raised when the first tower falls.
    Event<> OnTapTower;

    /// @name Authored
    /// @{
    // The markers over the first and the second tower.
    Ref<TargetEnemyUI> targetTower_01;
    Ref<TargetEnemyUI> targetTower_02;
    Ref<Tower> tower_01;
    Ref<Tower> tower_02;
    // How high over a tower's foot UseTowers puts its marker.
    float markerHeight = 11.0f;
    /// @}

    // Both markers hidden.
    void Awake() override;
    // Keeps the camera, shows the first marker and watches the first tower's fall. A
    // second call starts over from the first marker.
    void Init(Camera* camera);
    // Points the markers at these towers instead (the level's current stage: the markers
    // are authored for its first); each marker goes markerHeight over its tower's foot.
    // Before Init only.
    void UseTowers(Tower* first, Tower* second);

    Camera* GetCamera() const { return _camera.Get(); }
    bool FirstMarkerShown() const;
    bool SecondMarkerShown() const;

private:
    // The first tower fell.
    void NextTower();
    // The second tower fell.
    void EndShowTawerTarge();
    void ShowMarker(TargetEnemyUI* marker) const;
    static void HideMarker(TargetEnemyUI* marker);

    Ref<Camera> _camera;
    Event<>::Id _firstWatch = 0;
    Event<>::Id _secondWatch = 0;
};

} // namespace Fenwold
