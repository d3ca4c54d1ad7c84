#include "game/army/CreatureManager.h"

#include "game/arena/Arena.h"
#include "game/arena/Cortege.h"
#include "game/army/Cell.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagerContainer.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Fenwold {

namespace {
constexpr float LobbyCreatureScale = 0.8f;
constexpr float PlacementEffectTime = 1.0f;
} // namespace

// --- lobby roster -------------------------------------------------------------------

int CreatureManager::ArmyCount() const {
    return PlayerDataManager::SaveFile().armyCount;
}

const CreatureData* CreatureManager::TierKind(const CreaturesConfig& config) {
    const auto& melee = config.meleeCreaturesVisuals;
    if (melee.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(melee.size()) - 1;
    return melee[static_cast<std::size_t>(std::clamp(PlayerDataManager::SaveFile().armyLevel, 0, last))];
}

void CreatureManager::SpawnArmy(const CreaturesConfig& config) {
    LayOutArmy(config);
}

void CreatureManager::LayOutArmy(const CreaturesConfig& config) {
    // The board is authored with a cell for every army slot; a short one (a hand-made scene)
    // simply holds fewer creatures.
    const int slots = std::min(ArmyCount(), static_cast<int>(_playerCells.size()));
    for (int i = 0; i < slots; ++i) {
        CreateLobbyCreature(config, i);
    }
}

void CreatureManager::CreateLobbyCreature(const CreaturesConfig& config, int cell) {
    Cell* target = cell >= 0 && cell < static_cast<int>(_playerCells.size())
                       ? _playerCells[static_cast<std::size_t>(cell)].Get()
                       : nullptr;
    if (!target) {
        return;
    }
    Creature* creature = CreateCreature(TierKind(config));
    if (!creature) {
        return;
    }
    Node& node = creature->node();
    node.SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    creature->InitializeLobby();
    node.SetPosition(target->node().position());
    if (cell != 0) {
        node.SetLocalScale(glm::vec3(LobbyCreatureScale));
    }
    if (ParticleEffect* heal = creature->_healEffectOneTime.Get()) {
        heal->Play();
    }
    target->AssignCreature(*creature);
    SubscribeToEvents(*creature);
    _startCreatures.push_back(Ref<Creature>(creature));
}

void CreatureManager::UpdateArmy(const CreaturesConfig& config) {
    const int level = PlayerDataManager::SaveFile().armyLevel;
    if (level < 0 || level >= static_cast<int>(config.meleeCreaturesVisuals.size())) {
        return;
    }
    Scene* world = scene();
    const int slots = ArmyCount();
    for (int a = 0; a < slots; ++a) {
        if (a < static_cast<int>(_playerCells.size())) {
            if (Cell* cell = _playerCells[static_cast<std::size_t>(a)].Get()) {
                cell->Clear();
            }
        }
        if (a < static_cast<int>(_startCreatures.size())) {
            if (Creature* old = _startCreatures[static_cast<std::size_t>(a)].Get(); old && world) {
                world->Destroy(&old->node());
            }
        }
    }
    _startCreatures.clear();
    LayOutArmy(config);
    for (const Ref<Creature>& creature : _startCreatures) {
        if (Animator* animator = creature ? creature->Anim() : nullptr) {
            animator->SetTrigger("LOOKAROUND");
        }
    }
}

void CreatureManager::SpawnMeleeCreatureToPlayer() {
    SpawnCreatureToPlayer(baseMelee);
}

void CreatureManager::SpawnRangedCreatureToPlayer() {
    SpawnCreatureToPlayer(baseRanged);
}

void CreatureManager::SpawnCreatureToPlayer(const CreatureData* kind) {
    Creature* creature = CreateCreature(kind);
    if (!creature) {
        return;
    }
    Cell* cell = GetFreeCell(_playerCells);
    if (!cell) {
        scene()->Destroy(&creature->node());
        return;
    }
    // Rotation and scale stay those of the template.
    creature->node().SetPosition(cell->node().position());
    cell->AssignCreature(*creature);
    creature->InitializeLobby();
    creature->inPlayerTeam = true;
    SubscribeToEvents(*creature);
    ShowPlacementEffect(creature->node());
    SavePlayerArmy();
}

Creature* CreatureManager::CreateCreature(const CreatureData* kind) {
    Scene* world = scene();
    const Node* prefab = _creaturePrefab.Get();
    if (!world || !prefab || !kind) {
        return nullptr;
    }
    Node& node = world->Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Creature* creature = node.GetComponent<Creature>();
    if (!creature) {
        world->Destroy(&node);
        return nullptr;
    }
    creature->ApplyNewData(kind);
    return creature;
}

Cell* CreatureManager::GetFreeCell(const std::vector<Ref<Cell>>& cells) {
    for (const Ref<Cell>& cell : cells) {
        if (cell && !cell->EnemySide() && !cell->HasCreatureAssigned()) {
            return cell.Get();
        }
    }
    return nullptr;
}

void CreatureManager::SavePlayerArmy() {
    std::vector<const CreatureData*> army;
    army.reserve(_playerCells.size());
    for (const Ref<Cell>& cell : _playerCells) {
        const Creature* top = cell ? cell->AssignedCreature() : nullptr;
        army.push_back(top ? top->Data() : nullptr);
    }
    PlayerDataManager::SetPlayerArmy(std::move(army));
    PlayerDataManager::Save();
}

void CreatureManager::SubscribeToEvents(Creature& creature) {
    creature.OnSaveNeeded.Add(this, [this] { SavePlayerArmy(); });
    if (OnUnlockCallback) {
        creature.OnUnlock.Add(this, OnUnlockCallback);
    }
}

void CreatureManager::ShowPlacementEffect(const Node& at) {
    Scene* world = scene();
    if (const Node* vfx = _vfx.Get(); vfx && world) {
        Node& shown = world->Instantiate(*vfx, at.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world->Destroy(&shown, PlacementEffectTime);
    }
}

std::vector<const CreatureData*> CreatureManager::lobbyArmy() const {
    std::vector<const CreatureData*> kinds;
    for (const Ref<Creature>& creature : _startCreatures) {
        if (creature) {
            kinds.push_back(creature->Data());
        }
    }
    return kinds;
}

// --- arena (first form) -------------------------------------------------------------

void CreatureManager::PrepareForArena(const std::vector<const CreatureData*>& /*playerArmy*/) {
    _preparedForArena = true;
    ManagerContainer* container = _managerContainer.Get();
    Arena* arena = container ? container->Arena() : nullptr;
    if (!arena) {
        return;
    }
    SpawnArenaCartage();
    arena->StartArena();
    // Units sent for pick-ups and squads come with the arena army; until then the boosts
    // stand on the road untapped.
    arena->SpawnBoosts();
}

void CreatureManager::SpawnArenaCartage() {
    ManagerContainer* container = _managerContainer.Get();
    Arena* arena = container ? container->Arena() : nullptr;
    if (_cortegeInGame || !arena) {
        return;
    }
    Cortege* cortege = arena->SpawnCartege();
    if (!cortege) {
        return;
    }
    _cortegeInGame = cortege;
    cortege->isCortege = true;
    if (UIManager* ui = container->UI()) {
        if (MoveScreen* screen = ui->GetScreen<MoveScreen>()) {
            if (auto* overlays = screen->node().GetComponentInChildren<PowerUManager>(true)) {
                PowerUICortege* label = nullptr;
                overlays->AddTargetCortege(label, cortege->node(), *cortege);
                cortege->SetPowerUI(label);
            }
        }
    }
    cortege->Init(true);
    cortege->StartAttackCortege.Add(this, [this](Cortege&, const std::vector<Ref<Creature>>&) {
        if (ManagerContainer* c = _managerContainer.Get(); c && c->GameManager()) {
            c->GameManager()->StartFightCortege();
        }
    });
    cortege->Result.Add(this, [this](GameResult result) {
        if (ManagerContainer* c = _managerContainer.Get(); c && c->GameManager()) {
            c->GameManager()->CheckWinOrLoseGameCondition(result);
        }
    });
}

void CreatureManager::InitArenaArmyes() {
    ManagerContainer* container = _managerContainer.Get();
    if (Arena* arena = container ? container->Arena() : nullptr) {
        arena->StartMoveCartage();
    }
}

void CreatureManager::OnWinFight() {}

void CreatureManager::OnGameEnd() {
    _gameEnded = true;
}

} // namespace Fenwold
