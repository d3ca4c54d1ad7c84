#include "game/army/LobbyBoard.h"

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

namespace {
constexpr float LobbyCreatureScale = 0.8f;
constexpr float PlacementEffectTime = 1.0f;
// The army's worth in tier-0 creatures: a merge turns two of one tier into one of the next,
// so a creature of melee tier t is worth 2^t, and merging never changes the sum.
std::int64_t WorthOf(const CreaturesConfig& config, const CreatureData* kind) {
    const auto& melee = config.meleeCreaturesVisuals;
    const auto at = std::find(melee.begin(), melee.end(), kind);
    if (at == melee.end()) {
        return 0;
    }
    return std::int64_t(1) << std::min<std::ptrdiff_t>(at - melee.begin(), 40);
}
} // namespace

int LobbyBoard::ArmyCount() const {
    return PlayerDataManager::SaveFile().armyCount;
}

const CreatureData* LobbyBoard::TierKind(const CreaturesConfig& config) {
    const auto& melee = config.meleeCreaturesVisuals;
    if (melee.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(melee.size()) - 1;
    return melee[static_cast<std::size_t>(std::clamp(PlayerDataManager::SaveFile().armyLevel, 0, last))];
}

void LobbyBoard::SpawnArmy(const CreaturesConfig& config) {
    const std::vector<const CreatureData*>& saved = PlayerDataManager::SaveFile().playerArmy;
    const bool holdsBoard =
        std::any_of(saved.begin(), saved.end(), [](const CreatureData* kind) { return kind; });
    if (holdsBoard) {
        LayOutBoard(config, saved);
    } else {
        LayOutArmy(config);
    }
    RecordReachedTiers();
    // The record holds what stands on the board from the start (a first start has no board
    // yet, a short board may have been filled up).
    if (BoardKinds() != PlayerDataManager::SaveFile().playerArmy) {
        SavePlayerArmy();
    }
}

void LobbyBoard::LayOutArmy(const CreaturesConfig& config) {
    // The board is authored with a cell for every army slot; a short one (a hand-made scene)
    // simply holds fewer creatures.
    const int slots = std::min(ArmyCount(), static_cast<int>(_army._playerCells.size()));
    for (int i = 0; i < slots; ++i) {
        CreateLobbyCreature(config, i);
    }
}

void LobbyBoard::LayOutBoard(const CreaturesConfig& config, const std::vector<const CreatureData*>& board) {
    std::int64_t worth = 0;
    const std::size_t cells = std::min(board.size(), _army._playerCells.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Cell* cell = _army._playerCells[i].Get();
        // An enemy-side cell can never be picked from; an edited record's creature there is
        // left out (and made up for below when it belonged to the army).
        if (!board[i] || !cell || cell->EnemySide()) {
            continue;
        }
        Creature* creature = PlaceLobbyCreature(board[i], *cell, static_cast<int>(i));
        if (!creature) {
            continue;
        }
        const std::int64_t own = WorthOf(config, board[i]);
        if (own > 0) {
            // The melee chain is the army: a tier upgrade replaces it.
            _army._startCreatures.push_back(Ref<Creature>(creature));
            worth += own;
        } else {
            // A given creature stays through tier upgrades, on the player's side as when given.
            creature->inPlayerTeam = true;
        }
    }
    // An arena cycle won since the board was saved added army slots: the tier kind fills them.
    const CreatureData* tierKind = TierKind(config);
    const std::int64_t owed = std::int64_t(std::max(0, ArmyCount())) * WorthOf(config, tierKind);
    while (worth < owed) {
        Cell* cell = GetFreeCell(_army._playerCells);
        if (!cell) {
            break;
        }
        const int index =
            static_cast<int>(std::find(_army._playerCells.begin(), _army._playerCells.end(), cell) -
                             _army._playerCells.begin());
        Creature* creature = PlaceLobbyCreature(tierKind, *cell, index);
        if (!creature) {
            break;
        }
        _army._startCreatures.push_back(Ref<Creature>(creature));
        worth += WorthOf(config, tierKind);
    }
}

void LobbyBoard::CreateLobbyCreature(const CreaturesConfig& config, int cell) {
    Cell* target = cell >= 0 && cell < static_cast<int>(_army._playerCells.size())
                       ? _army._playerCells[static_cast<std::size_t>(cell)].Get()
                       : nullptr;
    if (!target) {
        return;
    }
    if (Creature* creature = PlaceLobbyCreature(TierKind(config), *target, cell)) {
        _army._startCreatures.push_back(Ref<Creature>(creature));
    }
}

Creature* LobbyBoard::PlaceLobbyCreature(const CreatureData* kind, Cell& target, int cell) {
    Creature* creature = CreateCreature(kind);
    if (!creature) {
        return nullptr;
    }
    Node& node = creature->node();
    node.SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    creature->InitializeLobby();
    node.SetPosition(target.node().position());
    if (cell != 0) {
        node.SetLocalScale(glm::vec3(LobbyCreatureScale));
    }
    if (ParticleEffect* heal = creature->_healEffectOneTime.Get()) {
        heal->Play();
    }
    target.AssignCreature(*creature);
    _army.SubscribeToEvents(*creature);
    return creature;
}

void LobbyBoard::UpdateArmy(const CreaturesConfig& config) {
    const int level = PlayerDataManager::SaveFile().armyLevel;
    if (level < 0 || level >= static_cast<int>(config.meleeCreaturesVisuals.size())) {
        return;
    }
    Scene* world = _army.scene();
    std::vector<Ref<Creature>> displaced;
    const int slots = std::min(ArmyCount(), static_cast<int>(_army._playerCells.size()));
    for (int a = 0; a < slots; ++a) {
        if (Cell* cell = _army._playerCells[static_cast<std::size_t>(a)].Get()) {
            // A given creature standing on an army cell moves to a free cell rather than being
            // dropped from the board while it still stands in the lobby.
            std::vector<Creature*> kept;
            while (cell->HasCreatureAssigned()) {
                Creature& top = cell->PopCreature();
                if (!IsArmyCreature(top)) {
                    kept.push_back(&top);
                }
            }
            cell->Clear();
            for (Creature* creature : kept) {
                displaced.push_back(Ref<Creature>(creature));
            }
        }
    }
    for (const Ref<Creature>& old : _army._startCreatures) {
        if (Creature* creature = old.Get(); creature && world) {
            // Off whichever cell it was carried to: a destroyed creature would keep that cell
            // until the end of the frame.
            for (const Ref<Cell>& cell : _army._playerCells) {
                if (cell && cell->AssignedCreature() == creature) {
                    cell->PopCreature();
                }
            }
            world->Destroy(&creature->node());
        }
    }
    _army._startCreatures.clear();
    LayOutArmy(config);
    for (const Ref<Creature>& moved : displaced) {
        if (Creature* creature = moved.Get()) {
            if (Cell* cell = GetFreeCell(_army._playerCells)) {
                creature->node().SetPosition(cell->node().position());
                cell->AssignCreature(*creature);
            } else if (world) {
                world->Destroy(&creature->node());
            }
        }
    }
    for (const Ref<Creature>& creature : _army._startCreatures) {
        if (Animator* animator = creature ? creature->Anim() : nullptr) {
            animator->SetTrigger("LOOKAROUND");
        }
    }
    RecordReachedTiers();
    SavePlayerArmy();
}

bool LobbyBoard::IsArmyCreature(const Creature& creature) const {
    return std::any_of(_army._startCreatures.begin(), _army._startCreatures.end(),
                       [&](const Ref<Creature>& army) { return army.Get() == &creature; });
}

void LobbyBoard::RecordReachedTiers() {
    for (const Ref<Cell>& cell : _army._playerCells) {
        const Creature* top = cell ? cell->AssignedCreature() : nullptr;
        const CreatureData* kind = top ? top->Data() : nullptr;
        if (!kind) {
            continue;
        }
        // A kind standing on the board has been reached; nothing is presented for it.
        if (kind->IsRangedKind()) {
            PlayerDataManager::OnUpgradeShooter(kind->tier);
        } else {
            PlayerDataManager::OnUpgradeMellee(kind->tier);
        }
    }
}

void LobbyBoard::SpawnMeleeCreatureToPlayer() {
    SpawnCreatureToPlayer(_army.baseMelee);
}

void LobbyBoard::SpawnRangedCreatureToPlayer() {
    SpawnCreatureToPlayer(_army.baseRanged);
}

void LobbyBoard::SpawnCreatureToPlayer(const CreatureData* kind) {
    Creature* creature = CreateCreature(kind);
    if (!creature) {
        return;
    }
    Cell* cell = GetFreeCell(_army._playerCells);
    if (!cell) {
        _army.scene()->Destroy(&creature->node());
        return;
    }
    // Rotation and scale stay those of the template.
    creature->node().SetPosition(cell->node().position());
    cell->AssignCreature(*creature);
    creature->InitializeLobby();
    creature->inPlayerTeam = true;
    _army.SubscribeToEvents(*creature);
    ShowPlacementEffect(creature->node());
    SavePlayerArmy();
}

Creature* LobbyBoard::CreateCreature(const CreatureData* kind) {
    Scene* world = _army.scene();
    const Node* prefab = _army._creaturePrefab.Get();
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

Cell* LobbyBoard::GetFreeCell(const std::vector<Ref<Cell>>& cells) {
    for (const Ref<Cell>& cell : cells) {
        if (cell && !cell->EnemySide() && !cell->HasCreatureAssigned()) {
            return cell.Get();
        }
    }
    return nullptr;
}

std::vector<const CreatureData*> LobbyBoard::BoardKinds() const {
    std::vector<const CreatureData*> army;
    army.reserve(_army._playerCells.size());
    for (const Ref<Cell>& cell : _army._playerCells) {
        const Creature* top = cell ? cell->AssignedCreature() : nullptr;
        army.push_back(top ? top->Data() : nullptr);
    }
    return army;
}

void LobbyBoard::SavePlayerArmy() {
    PlayerDataManager::SetPlayerArmy(BoardKinds());
    PlayerDataManager::Save();
}

void LobbyBoard::ShowPlacementEffect(const Node& at) {
    Scene* world = _army.scene();
    if (const Node* vfx = _army._vfx.Get(); vfx && world) {
        Node& shown = world->Instantiate(*vfx, at.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world->Destroy(&shown, PlacementEffectTime);
    }
}

std::vector<const CreatureData*> LobbyBoard::lobbyArmy() const {
    std::vector<const CreatureData*> kinds;
    for (const Ref<Creature>& creature : _army._startCreatures) {
        if (creature) {
            kinds.push_back(creature->Data());
        }
    }
    return kinds;
}

} // namespace Fenwold
