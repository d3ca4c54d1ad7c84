#pragma once

#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/InputManager.h"
#include "game/creatures/Creature.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "platform/camera/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {

// The real game scene with its interface, physics and the lobby input listening to the
// pointer (as the host boots it), so a test presses, drags and releases where a player's
// finger would.
class LobbySceneFixture : public InterfaceSceneFixture {
protected:
    // Boots the game with its interface and the lobby input, and runs the first frame.
    void Boot() {
        creatures = nullptr;
        input = nullptr;
        InterfaceSceneFixture::Boot();
        ASSERT_NE(container, nullptr);
        creatures = container->Creatures();
        input = container->InputManager();
        ASSERT_TRUE(game && ui && creatures && input);
    }

    Cell& CellAt(std::size_t i) const { return *creatures->GetPlayerCells().at(i); }
    // The kind on a cell ("" when empty).
    std::string KindAt(std::size_t i) const {
        const Creature* top = CellAt(i).AssignedCreature();
        return top ? top->ID() : "";
    }
    // The first cell on the enemy side.
    std::size_t EnemyCell() const {
        const auto& cells = creatures->GetPlayerCells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]->EnemySide()) {
                return i;
            }
        }
        ADD_FAILURE() << "the board has no enemy-side cell";
        return 0;
    }
    // The kinds of the saved board, "" for an empty cell.
    static std::vector<std::string> SavedBoard() {
        std::vector<std::string> kinds;
        for (const CreatureData* kind : PlayerDataManager::SaveFile().playerArmy) {
            kinds.push_back(kind ? kind->creatureID : "");
        }
        return kinds;
    }

    glm::vec2 PixelOf(const glm::vec3& world) const {
        const Camera* camera = Camera::Main(scene);
        EXPECT_NE(camera, nullptr);
        return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
    }
    glm::vec2 PixelOfCell(std::size_t i) const { return PixelOf(CellAt(i).node().position()); }

    void Press(glm::vec2 pixel) {
        interface->PointerDown(pixel);
        Frames(1);
    }
    void Move(glm::vec2 pixel) {
        interface->PointerMove(pixel);
        Frames(1);
    }
    void Release(glm::vec2 pixel) {
        interface->PointerUp(pixel);
        Frames(1);
    }
    // Press on one point, move to the other in a few steps, release there.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Press(from);
        for (int step = 1; step <= 4; ++step) {
            Move(from + (to - from) * (static_cast<float>(step) / 4.0f));
        }
        Release(to);
    }
    void DragCell(std::size_t from, std::size_t to) { Drag(PixelOfCell(from), PixelOfCell(to)); }

    CreatureManager* creatures = nullptr;
    InputManager* input = nullptr;
};

} // namespace Fenwold::Testing
