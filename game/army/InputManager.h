#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderHit.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Fenwold {

class Camera;
class Cell;
class Creature;
class InterfaceService;
class Scene;
struct PointerEvent;

// The lobby's pointer input: a press on the flyer that crosses the lobby, and the carrying
// of creatures between the cells of the merge board. A press over a cell that holds a
// creature (game state READY_TO_PLAY, not the enemy side) picks the creature up; it follows
// the pointer at height 0.5; the release drops it on an empty cell, merges it into a creature
// of its own kind that can still upgrade, or else puts it back where it came from. Leaving
// the lobby state puts a carried creature back at once.
//
// Pointer events are fed in by the front end (Listen, or OnScenePointer directly) during the
// frame's input pass and acted on in the next Update, in the order: press (flyer check, then
// pick-up), release (drop), carry. Only presses the interface did not take reach it: a press
// on a button is never a press on the board. Pixels are screen pixels, origin lower-left.
//
//   Subscription link = InputManager::Listen(interface, scene);   // once per run
class InputManager : public ComponentOf<InputManager> {
public:
    // How far the pointing ray reaches, in world units.
    static constexpr float RayLength = 100.0f;
    // The height a carried creature follows the pointer at.
    static constexpr float CarryHeight = 0.5f;

    // Raised when a merge starts.
    Event<> OnMerge;

    // Forwards the scene pointer events of `ui` to the InputManager of `scene` found at each
    // event (the scene is rebuilt at every reload). Unsubscribes when the handle goes.
    [[nodiscard]] static Subscription Listen(InterfaceService& ui, Scene& scene);
    // One pointer event that no interface element took. Only the primary pointer (id 0) counts.
    void OnScenePointer(const PointerEvent& event);

    // Nothing is carried.
    bool CanPickUp() const { return !_pickedUpCreature; }
    Creature* PickedUpCreature() const { return _pickedUpCreature.Get(); }
    Cell* InitDragCell() const { return _initDragCell.Get(); }

    /// @name Operations (the frame update drives them)
    /// @{
    // The first collider of the layers in `mask` under the pointer, from the camera's near
    // plane to its far plane, up to RayLength; nothing without a camera or a physics service.
    std::optional<ColliderHit> RaycastForMask(LayerMask mask) const;
    // READY_TO_PLAY only: a press on a player-side cell that holds a creature, with nothing
    // carried, pops the top creature and carries it.
    void PickUpCreature();
    // READY_TO_PLAY only: drops the carried creature on the cell under the pointer (empty:
    // ReplaceCreature; same kind that can upgrade: MergeCreaturesAt), else ResetDrag.
    void TryToPlaceCreature();
    // Puts the carried creature on `cell`, asks for a save, carries nothing.
    void ReplaceCreature(Cell& cell);
    // OnMerge, Upgrade() of the cell's creature, the carried creature's node destroyed.
    void MergeCreaturesAt(Cell& cell);
    // Puts the carried creature back on the cell it came from (no save); nothing carried.
    void ResetDrag();
    // A press on the flyer (layer "Pterodactyl") taps it, in any game state.
    void CheckPterodactyl();
    /// @}

    // The pointer's last screen position.
    glm::vec2 PointerPosition() const { return _pointer; }

    void Awake() override;
    void Update() override;

private:
    Camera* Cam() const;
    // CheckPterodactyl, telling whether a flyer was tapped.
    bool TapPterodactyl();

    Ref<Camera> _cam;
    Ref<Creature> _pickedUpCreature;
    Ref<Cell> _initDragCell;

    // Where the operations point: the press's position while the press is handled, the
    // release's while the release is, else the pointer's last position.
    glm::vec2 _pointer{0.0f};
    // The pointer as the input pass left it: where it is, and whether the primary button
    // went down or up since the last Update (with where).
    glm::vec2 _latest{0.0f};
    bool _pressed = false;
    bool _released = false;
    glm::vec2 _pressAt{0.0f};
    glm::vec2 _releaseAt{0.0f};
};

} // namespace Fenwold
