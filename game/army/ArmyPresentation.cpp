/*
 * Puts labels over the cortege and the squads, fades a dead squad's visuals and sends coins from a
 * world position to the counter. Labels come from the overlay placer and are stored on the unit
 * they follow, which is where the fade later finds them. Fades and coin flights run as sequences
 * on the manager. A missing placer, cortege or camera makes the call that needs it do nothing.
 */
#include "game/army/ArmyPresentation.h"

#include "game/arena/Arena.h"
#include "game/arena/BoostArena.h"
#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/StageConfig.h"
#include "game/army/ArenaArmy.h"
#include "game/army/ArmyPresentation.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/LobbyBoard.h"
#include "game/core/GameFlow.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/BackToCortege.h"
#include "game/creatures/Creature.h"
#include "game/creatures/MoveToTarget.h"
#include "game/creatures/TakeBoost.h"
#include "game/data/ConfigMaster.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Vibrator.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace Fenwold {

void ArmyPresentation::ShowCortegeOverlay(Cortege& cortege) {
    if (PowerUManager* overlays = OverlaysOf(_army._managerContainer)) {
        // The label goes in as nullptr, and whatever the placer leaves in it is handed to the
        // cortege. Without a placer SetPowerUI is not called at all.
        PowerUICortege* label = nullptr;
        overlays->AddTargetCortege(label, cortege.node(), cortege);
        cortege.SetPowerUI(label);
    }
}

void ArmyPresentation::ShowSquadOverlay(Node& node, ParentEnemy& squad) {
    if (PowerUManager* overlays = OverlaysOf(_army._managerContainer)) {
        PowerUICreature* label = nullptr;
        overlays->AddTargetCreature(label, node, squad, true);
        squad.SetPowerUI(label);
    }
}

void ArmyPresentation::FadeOut(ParentEnemy& squad) {
    // Run by the manager: the squad's own node goes before the fades would end.
    if (Renderer* ring = squad.RingRenderer()) {
        _army.StartSequence(UI_Animation::InvisibleRenderer(Ref<Renderer>(ring)));
    }
    // A squad spawned while there was no overlay placer may have no label, so the ring and the
    // label are tested separately and either can fade alone.
    if (const PowerUI* label = squad.GetPowerUI()) {
        for (const Ref<Image>& image : label->ImagesAll()) {
            _army.StartSequence(UI_Animation::InvisibleImage(image));
        }
        for (const Ref<Text>& text : label->TextsAll()) {
            _army.StartSequence(UI_Animation::InvisibleText(text));
        }
    }
}

void ArmyPresentation::UpdateCortageOccupancy() {
    // The cortege is forgotten at the level's end, so a late update finds none and is dropped.
    if (Cortege* cortege = _army._cortegeInGame.Get()) {
        cortege->UpdateOccupancy(_army.UnitsInCortege());
    }
}

void ArmyPresentation::StartCoinsAnimations(glm::vec3 position, float delay) {
    const Camera* camera = _army._camera ? _army._camera.Get() : Camera::Main(_army.scene());
    // Leaves before the counter below is raised, so a flight that cannot be projected is not
    // counted.
    if (!camera) {
        return;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(position);
    // The upper bounds are exclusive: on a screen 1080 pixels wide, x = 1079.5 is inside and x =
    // 1080 is outside.
    const bool inside = screen.x >= 0.0f && screen.x < float(camera->pixelWidth()) && screen.y >= 0.0f &&
                        screen.y < float(camera->pixelHeight());
    if (!inside) {
        // With no cortege left, the off-screen point is kept and the coins start from there.
        if (const Cortege* cortege = _army._cortegeInGame.Get()) {
            screen = camera->WorldToScreenPoint(cortege->node().position());
        }
    }
    // Counted when the sequence is started, so CoinFlights includes flights still waiting out
    // their delay.
    ++_army._coinFlights;
    _army.StartSequence(UI_Animation::CoinsAnimations(_army.coinsGroupAnimations, screen, delay));
}

} // namespace Fenwold
