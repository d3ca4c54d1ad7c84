/*
 * Drags creatures between board cells, holding one at a time. Event handlers only latch positions
 * and flags; Update consumes them and aims every raycast through the shared _pointer, which is set
 * before each step. A pick-up takes the creature off its cell, so until the drop only
 * _pickedUpCreature tracks it, with _initDragCell as the way back. Each drop ends in a placement,
 * a merge or a reset, and all three clear _pickedUpCreature.
 */
#include "game/army/InputManager.h"

#include "game/army/Cell.h"
#include "game/army/Pterodactyl.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/Creature.h"
#include "game/data/SoundNames.h"
#include "platform/camera/Camera.h"
#include "platform/device/Sound.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/PointerEvent.h"

#include <utility>

namespace Fenwold {

namespace {
bool InLobby() {
    return GameManagerStatics::State == GameState::READY_TO_PLAY;
}
} // namespace

Subscription InputManager::Listen(InterfaceService& ui, Scene& scene) {
    // The callback holds the scene by reference, so the scene must outlive the returned
    // subscription.
    return ui.OnScenePointer.Subscribe([&scene](const PointerEvent& event) {
        if (InputManager* input = scene.FindObjectOfType<InputManager>()) {
            input->OnScenePointer(event);
        }
    });
}

void InputManager::OnScenePointer(const PointerEvent& event) {
    if (event.pointerId != 0) {
        return;
    }
    _latest = event.pixel;
    if (event.type == PointerEvent::Type::Down) {
        // A second press before the next Update overwrites the first position, so one Update
        // handles at most one press.
        _pressed = true;
        _pressAt = event.pixel;
    } else if (event.type == PointerEvent::Type::Up) {
        _released = true;
        _releaseAt = event.pixel;
    }
}

void InputManager::Awake() {
    _cam = Camera::Main(scene());
}

Camera* InputManager::Cam() const {
    // Falls back to a fresh lookup when the cached reference is empty, as it is before Awake has
    // run.
    return _cam ? _cam.Get() : Camera::Main(scene());
}

void InputManager::Update() {
    // The exchange clears the flag as it reads it, so a press is handled once. Press comes before
    // release so that a quick tap latched within one frame lifts the creature and then drops it in
    // the same Update.
    if (std::exchange(_pressed, false)) {
        _pointer = _pressAt;
        // A press that taps the flyer is spent on it: it does not also lift the creature below.
        if (!TapPterodactyl()) {
            PickUpCreature();
        }
    }
    if (std::exchange(_released, false)) {
        _pointer = _releaseAt;
        TryToPlaceCreature();
    }
    _pointer = _latest;
    Creature* carried = _pickedUpCreature.Get();
    if (!carried) {
        return;
    }
    if (!InLobby()) {
        ResetDrag();
        return;
    }
    if (const Camera* camera = Cam()) {
        // The creature's own screen depth decides how far along the pointer's line the point is
        // taken. Only x and z are kept: a point at (2, 1.3, 3) puts the creature at (2, 0.5, 3).
        const float depth = camera->WorldToScreenPoint(carried->node().position()).z;
        const glm::vec3 under = camera->ScreenToWorldPoint(glm::vec3(_pointer, depth));
        carried->node().SetPosition(glm::vec3(under.x, CarryHeight, under.z));
    }
}

std::optional<ColliderHit> InputManager::RaycastForMask(LayerMask mask) const {
    const Camera* camera = Cam();
    PhysicsService* physics = PhysicsService::Of(scene());
    if (!camera || !physics) {
        return std::nullopt;
    }
    return physics->Raycast(camera->ScreenPointToRay(_pointer), RayLength, mask);
}

void InputManager::CheckPterodactyl() {
    TapPterodactyl();
}

bool InputManager::TapPterodactyl() {
    const auto hit = RaycastForMask(Layers::Global().Mask({"Pterodactyl"}));
    Collider* collider = hit ? hit->collider.Get() : nullptr;
    // The collider may sit on a child node of the flyer, hence the search through parents.
    Pterodactyl* flyer = collider ? collider->node().GetComponentInParent<Pterodactyl>() : nullptr;
    if (!flyer) {
        return false;
    }
    flyer->OnClick();
    return true;
}

void InputManager::PickUpCreature() {
    // Without the CanPickUp check, a second press while carrying would overwrite the reference to
    // a creature that is on no cell.
    if (!InLobby() || !CanPickUp()) {
        return;
    }
    const auto hit = RaycastForMask(Layers::Global().Mask({"Grid"}));
    Collider* collider = hit ? hit->collider.Get() : nullptr;
    Cell* cell = collider ? collider->node().GetComponent<Cell>() : nullptr;
    if (!cell || cell->EnemySide() || !cell->HasCreatureAssigned()) {
        return;
    }
    _pickedUpCreature = Ref<Creature>(&cell->PopCreature());
    _initDragCell = Ref<Cell>(cell);
}

void InputManager::TryToPlaceCreature() {
    if (!InLobby()) {
        // A carried creature is put back by the carry step.
        return;
    }
    const auto hit = RaycastForMask(Layers::Global().Mask({"Grid"}));
    Collider* collider = hit ? hit->collider.Get() : nullptr;
    Cell* cell = collider ? collider->node().GetComponent<Cell>() : nullptr;
    Creature* carried = _pickedUpCreature.Get();
    // An enemy cell, a miss or an occupant that cannot merge falls through to ResetDrag, which
    // does nothing when no creature is carried.
    if (cell && carried && !cell->EnemySide()) {
        Creature* there = cell->AssignedCreature();
        if (!there) {
            ReplaceCreature(*cell);
            return;
        }
        if (there->ID() == carried->ID() && there->CanUpgrade()) {
            MergeCreaturesAt(*cell);
            return;
        }
    }
    ResetDrag();
}

void InputManager::ReplaceCreature(Cell& cell) {
    Creature* carried = _pickedUpCreature.Get();
    if (!carried) {
        return;
    }
    carried->node().SetPosition(cell.node().position());
    // Assigned before the save event, so that a listener reading the cells finds the creature in
    // its new place.
    cell.AssignCreature(*carried);
    _pickedUpCreature = nullptr;
    carried->OnSaveNeeded.Invoke();
}

void InputManager::MergeCreaturesAt(Cell& cell) {
    Creature* carried = _pickedUpCreature.Get();
    Creature* there = cell.AssignedCreature();
    if (!carried || !there) {
        return;
    }
    // Cleared before OnMerge, so its listeners already see nothing carried; the local pointer
    // keeps the node reachable for Destroy.
    _pickedUpCreature = nullptr;
    Sound::Play(SoundNames::Merge);
    OnMerge.Invoke();
    // The merged creature saves the board: the carried one is on no cell by then.
    there->Upgrade();
    if (Scene* world = scene()) {
        world->Destroy(&carried->node());
    }
}

void InputManager::ResetDrag() {
    Creature* carried = _pickedUpCreature.Get();
    _pickedUpCreature = nullptr;
    // _initDragCell is never cleared after a drop, so the carried check below is what stops a late
    // reset from acting on an old cell.
    Cell* home = _initDragCell.Get();
    if (!carried || !home) {
        return;
    }
    carried->node().SetPosition(home->node().position());
    home->AssignCreature(*carried);
}

} // namespace Fenwold
