#include "game/army/CreatureManager.h"

#include "game/arena/Arena.h"
#include "game/arena/BoostArena.h"
#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/StageConfig.h"
#include "game/army/Cell.h"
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
// Seconds of vibration when a unit is hit or takes a pick-up.
constexpr float TapVibration = 0.1f;
// A dead squad's node stays this long for its fade-out.
constexpr float SquadRemoveDelay = 5.0f;
// Coin flights leave a dead squad this much later.
constexpr float CoinFlightDelay = 0.1f;
// Candidates this far or farther are never chosen.
constexpr float NearestLimit = 1000.0f;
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

void CreatureManager::LayOutArmy(const CreaturesConfig& config) {
    // The board is authored with a cell for every army slot; a short one (a hand-made scene)
    // simply holds fewer creatures.
    const int slots = std::min(ArmyCount(), static_cast<int>(_playerCells.size()));
    for (int i = 0; i < slots; ++i) {
        CreateLobbyCreature(config, i);
    }
}

namespace {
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

void CreatureManager::LayOutBoard(const CreaturesConfig& config,
                                  const std::vector<const CreatureData*>& board) {
    std::int64_t worth = 0;
    const std::size_t cells = std::min(board.size(), _playerCells.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Cell* cell = _playerCells[i].Get();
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
            _startCreatures.push_back(Ref<Creature>(creature));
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
        Cell* cell = GetFreeCell(_playerCells);
        if (!cell) {
            break;
        }
        const int index = static_cast<int>(std::find(_playerCells.begin(), _playerCells.end(), cell) -
                                           _playerCells.begin());
        Creature* creature = PlaceLobbyCreature(tierKind, *cell, index);
        if (!creature) {
            break;
        }
        _startCreatures.push_back(Ref<Creature>(creature));
        worth += WorthOf(config, tierKind);
    }
}

void CreatureManager::CreateLobbyCreature(const CreaturesConfig& config, int cell) {
    Cell* target = cell >= 0 && cell < static_cast<int>(_playerCells.size())
                       ? _playerCells[static_cast<std::size_t>(cell)].Get()
                       : nullptr;
    if (!target) {
        return;
    }
    if (Creature* creature = PlaceLobbyCreature(TierKind(config), *target, cell)) {
        _startCreatures.push_back(Ref<Creature>(creature));
    }
}

Creature* CreatureManager::PlaceLobbyCreature(const CreatureData* kind, Cell& target, int cell) {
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
    SubscribeToEvents(*creature);
    return creature;
}

void CreatureManager::UpdateArmy(const CreaturesConfig& config) {
    const int level = PlayerDataManager::SaveFile().armyLevel;
    if (level < 0 || level >= static_cast<int>(config.meleeCreaturesVisuals.size())) {
        return;
    }
    Scene* world = scene();
    std::vector<Ref<Creature>> displaced;
    const int slots = std::min(ArmyCount(), static_cast<int>(_playerCells.size()));
    for (int a = 0; a < slots; ++a) {
        if (Cell* cell = _playerCells[static_cast<std::size_t>(a)].Get()) {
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
    for (const Ref<Creature>& old : _startCreatures) {
        if (Creature* creature = old.Get(); creature && world) {
            // Off whichever cell it was carried to: a destroyed creature would keep that cell
            // until the end of the frame.
            for (const Ref<Cell>& cell : _playerCells) {
                if (cell && cell->AssignedCreature() == creature) {
                    cell->PopCreature();
                }
            }
            world->Destroy(&creature->node());
        }
    }
    _startCreatures.clear();
    LayOutArmy(config);
    for (const Ref<Creature>& moved : displaced) {
        if (Creature* creature = moved.Get()) {
            if (Cell* cell = GetFreeCell(_playerCells)) {
                creature->node().SetPosition(cell->node().position());
                cell->AssignCreature(*creature);
            } else if (world) {
                world->Destroy(&creature->node());
            }
        }
    }
    for (const Ref<Creature>& creature : _startCreatures) {
        if (Animator* animator = creature ? creature->Anim() : nullptr) {
            animator->SetTrigger("LOOKAROUND");
        }
    }
    RecordReachedTiers();
    SavePlayerArmy();
}

bool CreatureManager::IsArmyCreature(const Creature& creature) const {
    return std::any_of(_startCreatures.begin(), _startCreatures.end(),
                       [&](const Ref<Creature>& army) { return army.Get() == &creature; });
}

void CreatureManager::RecordReachedTiers() {
    for (const Ref<Cell>& cell : _playerCells) {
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

std::vector<const CreatureData*> CreatureManager::BoardKinds() const {
    std::vector<const CreatureData*> army;
    army.reserve(_playerCells.size());
    for (const Ref<Cell>& cell : _playerCells) {
        const Creature* top = cell ? cell->AssignedCreature() : nullptr;
        army.push_back(top ? top->Data() : nullptr);
    }
    return army;
}

void CreatureManager::SavePlayerArmy() {
    PlayerDataManager::SetPlayerArmy(BoardKinds());
    PlayerDataManager::Save();
}

void CreatureManager::SubscribeToEvents(Creature& creature) {
    creature.OnDie.Add(this, [this](Creature& dead) { OnCreatureDie(dead); });
    creature.OnGetNewTarget.Add(this, [this](Creature& c) { c.target = GetNearestEnemyFor(c); });
    creature.OnSaveNeeded.Add(this, [this] { SavePlayerArmy(); });
    creature.OnGameStart.Add(this,
                             [](Creature& c) { c.ChangeStrategyTo(std::make_unique<MoveToTarget>(c)); });
    creature.OnGameEnd.Add(this, [](Creature& c) {
        if (Animator* animator = c.Anim()) {
            animator->SetTrigger("IDLE");
        }
        if (c.debug) {
            Node* visual = c.node().GetChild(0);
            Node* skin = visual ? visual->GetChild(0) : nullptr;
            Console::Log((skin ? skin->name() : std::string()) + " has triggered to IDLE");
        }
    });
    // Looked up when raised, not when subscribed: the army laid out at boot stands before the
    // controller sets the callback, and its first merge must present its card too.
    creature.OnUnlock.Add(this, [this](const CreatureData* kind) {
        if (OnUnlockCallback) {
            OnUnlockCallback(kind);
        }
    });
    const Ref<Creature> unit(&creature);
    creature.OnBackToCortege.Add(this, [this, unit] {
        std::erase(_playerCreatures, unit);
        // A unit that boarded fights no more: it leaves the target map as a dead one would,
        // so the map does not fill up with entries of units that are gone.
        if (Creature* c = unit.Get()) {
            std::erase_if(_targetNode, [&](const TargetEntry& entry) { return entry.creature == unit; });
            for (TargetEntry& entry : _targetNode) {
                std::erase_if(entry.targets, [&](const Ref<AliveCreature>& t) {
                    return t == static_cast<AliveCreature*>(c);
                });
            }
        }
        UpdateCortageOccupancy();
    });
    creature.OnTakeBoost.Add(this, [this, unit] {
        if (Creature* c = unit.Get()) {
            c->ChangeStrategyTo(std::make_unique<BackToCortege>(*c, _cortegeInGame.Get()));
        }
        Vibrator::Vibrate(TapVibration);
    });
    creature.OnTakeDamage.Add(this, [] { Vibrator::Vibrate(TapVibration); });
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

// --- arena --------------------------------------------------------------------------

namespace {

Arena* ArenaOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    return c ? c->Arena() : nullptr;
}

GameFlow* GameOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    return c ? c->Flow() : nullptr;
}

PowerUManager* OverlaysOf(const Ref<ManagerContainer>& container) {
    ManagerContainer* c = container.Get();
    UIManager* ui = c ? c->UI() : nullptr;
    MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    return screen ? screen->node().GetComponentInChildren<PowerUManager>(true) : nullptr;
}

} // namespace

void CreatureManager::PrepareForArena(const std::vector<const CreatureData*>& /*playerArmy*/) {
    _preparedForArena = true;
    Arena* arena = ArenaOf(_managerContainer);
    if (!arena) {
        return;
    }
    // The level's own enemy kinds stand in for the authored list when it has some.
    if (const ArenaData* level = arena->CurrentLevel(); level && !level->enemyKinds.empty()) {
        _creatureDatas = level->enemyKinds;
    }
    SpawnArenaCartage();
    arena->StartArena();
    for (BoostArena* boost : arena->SpawnBoosts()) {
        const Ref<BoostArena> tapped(boost);
        boost->SubscribeOnTapMe(this, [this, tapped] {
            if (BoostArena* b = tapped.Get()) {
                SpawnPlayerUnitTakeBoost(*b);
            }
        });
    }
    if (const StageConfig* stage = arena->StageCurrent()) {
        for (const Ref<SpawnpointEnemyActivator>& activator : stage->SpawnpointsEnemyActivator()) {
            if (SpawnpointEnemyActivator* a = activator.Get()) {
                a->OnActivate.Add(
                    this, [this](const std::vector<Ref<SpawnpointEnemy>>& points) { SpawnEnemy(points); });
            }
        }
    }
}

void CreatureManager::SpawnArenaCartage() {
    Arena* arena = ArenaOf(_managerContainer);
    if (_cortegeInGame || !arena) {
        return;
    }
    Cortege* cortege = arena->SpawnCartege();
    if (!cortege) {
        return;
    }
    _cortegeInGame = cortege;
    cortege->isCortege = true;
    if (PowerUManager* overlays = OverlaysOf(_managerContainer)) {
        PowerUICortege* label = nullptr;
        overlays->AddTargetCortege(label, cortege->node(), *cortege);
        cortege->SetPowerUI(label);
    }
    cortege->Init(true);
    cortege->StartAttackCortege.Add(this, [this](Cortege& c, const std::vector<Ref<Creature>>& enemies) {
        StartFightCortege(c, enemies);
    });
    cortege->Result.Add(this, [this](GameResult result) {
        if (GameFlow* game = GameOf(_managerContainer)) {
            game->CheckWinOrLoseGameCondition(result);
        }
    });
    UpdateCortageOccupancy();
}

void CreatureManager::InitArenaArmyes() {
    if (Arena* arena = ArenaOf(_managerContainer)) {
        arena->StartMoveCartage();
    }
}

void CreatureManager::SpawnEnemy(const std::vector<Ref<SpawnpointEnemy>>& points) {
    const std::vector<Ref<SpawnpointEnemy>> copy = points;
    for (const Ref<SpawnpointEnemy>& point : copy) {
        if (SpawnpointEnemy* p = point.Get()) {
            SpawnArenaEnemyArmy(*p);
        }
    }
}

// The enemy index rule: the level's band, (fakeLevelNumber − 1) / 3, picks the tier of the
// squad (levels 1-3 the first kind, 4-6 the second, ...), and every third creature of a
// squad (entries 2, 5, 8) is one tier stronger, so a squad mixes two neighbouring kinds.
// The caller clamps the result to the authored list. No random draw: the count is the
// only chance in a squad's make-up.
int CreatureManager::EnemyIndex(int fakeLevelNumber, int entry) {
    const int band = std::max(0, fakeLevelNumber - 1) / 3;
    return band + (entry % 3 == 2 ? 1 : 0);
}

ParentEnemy* CreatureManager::SpawnArenaEnemyArmy(SpawnpointEnemy& point) {
    Scene* world = scene();
    const Node* prefab = _parentEnemy.Get();
    Arena* arena = ArenaOf(_managerContainer);
    if (!world || !prefab || _creatureDatas.empty()) {
        return nullptr;
    }
    const int level = PlayerDataManager::SaveFile().fakeLevelNumber;
    const int count = level <= 4 ? Random::Global().Range(3, 6) : Random::Global().Range(5, 10);
    const int last = static_cast<int>(_creatureDatas.size()) - 1;
    std::vector<const CreatureData*> kinds;
    for (int i = 0; i < count; ++i) {
        const int index = std::clamp(EnemyIndex(level, i), 0, last);
        Console::Log("select enemy tear" + std::to_string(index));
        kinds.push_back(_creatureDatas[std::size_t(index)]);
    }

    Node& node = world->Instantiate(*prefab, point.node().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ParentEnemy* squad = node.GetComponent<ParentEnemy>();
    if (!squad) {
        world->Destroy(&node);
        return nullptr;
    }
    const Ref<ParentEnemy> ref(squad);
    _squadDeathHandlers.emplace_back(ref,
                                     squad->OnDie.Add(this, [this](ParentEnemy& s) { OnParentEnemyDie(s); }));
    squad->OnTapMe.Add(this, [this](ParentEnemy& s) { SpawnAttackPlayerUnit(s); });
    if (Node* field = arena ? arena->ArenaNode() : nullptr) {
        node.SetParent(field, true);
    }
    if (PowerUManager* overlays = OverlaysOf(_managerContainer)) {
        PowerUICreature* label = nullptr;
        overlays->AddTargetCreature(label, node, *squad, true);
        squad->SetPowerUI(label);
    }
    _enemyParents.push_back(ref);
    point.spawnedSquad = &node;
    Cortege* cortege = _cortegeInGame.Get();
    for (int i = 0; i < count; ++i) {
        Creature* creature = CreateCreature(kinds[std::size_t(i)]);
        if (!creature) {
            continue;
        }
        if (NavMeshAgent* agent = creature->navMeshAgent.Get()) {
            agent->SetEnabled(false);
        }
        squad->Initialize(*creature, i, cortege, _camera.Get());
        Node* slot = nullptr;
        squad->GetFreePosition(*creature, slot);
        squad->AddCreature(*creature);
        // Once per creature: every death report of the squad starts one flight per creature
        // it was spawned with.
        squad->OnDie.Add(
            this, [this](ParentEnemy& s) { StartCoinsAnimations(s.node().position(), CoinFlightDelay); });
        // A template short of slots: the creature stands at the squad's own place.
        creature->node().SetPosition(slot ? slot->position() : node.position());
        creature->node().SetParent(&node, true);
        creature->Initialize(false);
        creature->AddParentEnemy(ref);
        SubscribeToEvents(*creature);
    }
    glm::vec3 centre;
    squad->UpdateCenter(centre);
    return squad;
}

bool CreatureManager::CanSpawnPlayerUnit() const {
    return static_cast<int>(_playerCreatures.size()) < ArmyCount();
}

int CreatureManager::UnitsInCortege() const {
    return ArmyCount() - static_cast<int>(_playerCreatures.size());
}

Creature* CreatureManager::SpawnPlayerUnit() {
    if (!CanSpawnPlayerUnit()) {
        return nullptr;
    }
    Cortege* cortege = _cortegeInGame.Get();
    GameFlow* game = GameOf(_managerContainer);
    const ConfigMaster* config = game ? game->ConfigIfLoaded() : nullptr;
    if (!cortege || !config) {
        return nullptr;
    }
    Creature* unit = CreateCreature(TierKind(config->creatures));
    if (!unit) {
        return nullptr;
    }
    const Node* spawn = cortege->SpawnpointPlayer();
    const glm::vec3 at = spawn ? spawn->position() : cortege->node().position();
    if (NavMeshAgent* agent = unit->navMeshAgent.Get()) {
        agent->Warp(at);
    } else {
        unit->node().SetPosition(at);
    }
    if (Arena* arena = ArenaOf(_managerContainer); arena && arena->ArenaNode()) {
        unit->node().SetParent(arena->ArenaNode(), true);
    }
    _playerCreatures.emplace_back(unit);
    unit->inPlayerTeam = true;
    SubscribeToEvents(*unit);
    UpdateCortageOccupancy();
    return unit;
}

std::vector<Ref<AliveCreature>>* CreatureManager::FindEntry(const Creature& creature) {
    for (TargetEntry& entry : _targetNode) {
        if (entry.creature == &creature) {
            return &entry.targets;
        }
    }
    return nullptr;
}

const std::vector<Ref<AliveCreature>>* CreatureManager::TargetsOf(const Creature& creature) const {
    return const_cast<CreatureManager*>(this)->FindEntry(creature);
}

std::vector<Ref<AliveCreature>>& CreatureManager::EntryFor(Creature& creature) {
    if (std::vector<Ref<AliveCreature>>* found = FindEntry(creature)) {
        return *found;
    }
    _targetNode.push_back(TargetEntry{Ref<Creature>(&creature), {}});
    return _targetNode.back().targets;
}

void CreatureManager::SpawnAttackPlayerUnit(ParentEnemy& squad) {
    if (!CanSpawnPlayerUnit()) {
        return;
    }
    Creature* unit = SpawnPlayerUnit();
    if (!unit) {
        return;
    }
    const Ref<Creature> sent(unit);
    const std::vector<Ref<Creature>> enemies = squad.creatures;
    std::vector<Ref<AliveCreature>> targets;
    for (const Ref<Creature>& enemy : enemies) {
        if (Creature* e = enemy.Get()) {
            targets.emplace_back(e);
            EntryFor(*e).emplace_back(unit);
        }
    }
    EntryFor(*unit) = std::move(targets);
    unit->OnGameStart.Invoke(*unit);
    if (Cortege* cortege = _cortegeInGame.Get()) {
        cortege->StartFight();
    }
    StartFightCreature(enemies);
}

void CreatureManager::SpawnPlayerUnitTakeBoost(BoostArena& boost) {
    if (!CanSpawnPlayerUnit()) {
        boost.ReenabledShield();
        return;
    }
    Creature* unit = SpawnPlayerUnit();
    if (!unit) {
        boost.ReenabledShield();
        return;
    }
    unit->ChangeStrategyTo(std::make_unique<TakeBoost>(*unit, boost));
}

AliveCreature* CreatureManager::GetNearestEnemyFor(Creature& requester) {
    std::vector<Ref<AliveCreature>>* list = FindEntry(requester);
    if (!list) {
        return nullptr;
    }
    if (!list->empty()) {
        const std::vector<Ref<AliveCreature>> copy = *list;
        return GetNearestEnemyFrom(requester, copy);
    }
    if (requester.inPlayerTeam) {
        requester.ChangeStrategyTo(std::make_unique<BackToCortege>(requester, _cortegeInGame.Get()));
    } else if (Cortege* cortege = _cortegeInGame.Get()) {
        list->emplace_back(cortege);
    }
    return nullptr;
}

AliveCreature* CreatureManager::GetNearestEnemyFrom(const AliveCreature& requester,
                                                    const std::vector<Ref<AliveCreature>>& enemies) {
    AliveCreature* best = nullptr;
    float bestDistance = NearestLimit;
    const glm::vec3 from = requester.node().position();
    for (const Ref<AliveCreature>& candidate : enemies) {
        AliveCreature* c = candidate.Get();
        if (!c) {
            continue;
        }
        const float d = glm::distance(from, c->node().position());
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void CreatureManager::OnCreatureDie(Creature& dead) {
    std::erase_if(_targetNode, [&](const TargetEntry& entry) { return entry.creature == &dead; });
    // Whose lists ran empty now; they turn back after the walk, which must not be disturbed.
    std::vector<Ref<Creature>> emptied;
    for (TargetEntry& entry : _targetNode) {
        const std::size_t before = entry.targets.size();
        std::erase_if(entry.targets,
                      [&](const Ref<AliveCreature>& t) { return t == static_cast<AliveCreature*>(&dead); });
        if (before != entry.targets.size() && entry.targets.empty()) {
            if (Creature* c = entry.creature.Get(); c && c->inPlayerTeam) {
                emptied.push_back(entry.creature);
            }
        }
    }
    for (const Ref<Creature>& unit : emptied) {
        if (Creature* c = unit.Get()) {
            c->ChangeStrategyTo(std::make_unique<BackToCortege>(*c, _cortegeInGame.Get()));
        }
    }
    const Ref<Creature> self(&dead);
    if (!dead.inPlayerTeam) {
        OnEnemyDie.Invoke();
        const std::vector<Ref<ParentEnemy>> squads = _enemyParents;
        for (const Ref<ParentEnemy>& squad : squads) {
            if (ParentEnemy* s = squad.Get()) {
                std::erase(s->creatures, self);
            }
        }
    } else {
        std::erase(_playerCreatures, self);
        UpdateCortageOccupancy();
    }
    OnCheckWinCondition.Invoke();
}

void CreatureManager::OnParentEnemyDie(ParentEnemy& squad) {
    const Ref<ParentEnemy> ref(&squad);
    auto handler = std::find_if(_squadDeathHandlers.begin(), _squadDeathHandlers.end(),
                                [&](const auto& entry) { return entry.first == ref; });
    if (handler == _squadDeathHandlers.end()) {
        return; // handled already
    }
    const Event<ParentEnemy&>::Id id = handler->second;
    _squadDeathHandlers.erase(handler);
    if (GameFlow* game = GameOf(_managerContainer)) {
        game->PlayerWinFight();
    }
    squad.OnDie.Remove(id);
    std::erase(_enemyParents, ref);
    Cortege* cortege = _cortegeInGame.Get();
    if (_enemyParents.empty() && cortege) {
        cortege->EndFight();
    }
    if (cortege) {
        cortege->EnemyDestroyed(Ref<Component>(&squad));
    }
    FadeOut(squad);
    const std::vector<Ref<Creature>> given = squad.ChilrenCreatures();
    for (const Ref<Creature>& creature : given) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
    const std::vector<Ref<Creature>> listed = squad.creatures;
    for (const Ref<Creature>& creature : listed) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
    if (ParentEnemy* s = ref.Get(); s && scene()) {
        scene()->Destroy(&s->node(), SquadRemoveDelay);
    }
}

void CreatureManager::FadeOut(ParentEnemy& squad) {
    // Run by the manager: the squad's own node goes before the fades would end.
    if (Renderer* ring = squad.RingRenderer()) {
        StartSequence(UI_Animation::InvisibleRenderer(Ref<Renderer>(ring)));
    }
    if (const PowerUI* label = squad.GetPowerUI()) {
        for (const Ref<Image>& image : label->ImagesAll()) {
            StartSequence(UI_Animation::InvisibleImage(image));
        }
        for (const Ref<Text>& text : label->TextsAll()) {
            StartSequence(UI_Animation::InvisibleText(text));
        }
    }
}

void CreatureManager::StartFightCreature(const std::vector<Ref<Creature>>& enemies) {
    OnStartFightCreature.Invoke();
    const std::vector<Ref<Creature>> copy = enemies;
    const Cortege* cortege = _cortegeInGame.Get();
    for (const Ref<Creature>& enemy : copy) {
        Creature* e = enemy.Get();
        if (!e) {
            continue;
        }
        e->SetFightMode(FightMode::Creature);
        if (std::vector<Ref<AliveCreature>>* list = FindEntry(*e)) {
            const auto before = list->size();
            std::erase_if(*list, [&](const Ref<AliveCreature>& t) {
                return t.Get() && t->isCortege &&
                       (!cortege || t == static_cast<const AliveCreature*>(cortege));
            });
            if (list->size() != before) {
                e->target = nullptr;
            }
        }
    }
    _enemyCreatures = copy;
    if (GameFlow* game = GameOf(_managerContainer)) {
        game->StartFightCreature();
    }
    StartFight(copy);
}

void CreatureManager::StartFightCortege(Cortege& cortege, const std::vector<Ref<Creature>>& enemies) {
    const std::vector<Ref<Creature>> copy = enemies;
    for (const Ref<Creature>& enemy : copy) {
        if (Creature* e = enemy.Get()) {
            EntryFor(*e).emplace_back(&cortege);
            e->SetFightMode(FightMode::Cortege);
        }
    }
    if (GameFlow* game = GameOf(_managerContainer)) {
        game->StartFightCortege();
    }
    StartFight(copy);
}

void CreatureManager::StartFight(const std::vector<Ref<Creature>>& enemies) {
    for (const Ref<Creature>& enemy : enemies) {
        if (Creature* e = enemy.Get()) {
            e->OnGameStart.Invoke(*e);
        }
    }
}

void CreatureManager::OnWinFight() {
    OnFinishFightCreature.Invoke();
    if (Arena* arena = ArenaOf(_managerContainer)) {
        arena->StartArena();
    }
    _enemyCreatures.clear();
}

Sequence CreatureManager::ActivateRage() {
    co_await WaitForSecondsRealtime(RageKillDelay);
    // A level that ended meanwhile stays ended: a fight start would turn WIN or LOSE back to ON.
    if (_gameEnded) {
        co_return;
    }
    // Copies: each death takes creatures out of their squad, and a squad's death takes it
    // out of _enemyParents.
    const std::vector<Ref<ParentEnemy>> squads = _enemyParents;
    for (const Ref<ParentEnemy>& squad : squads) {
        ParentEnemy* s = squad.Get();
        if (!s) {
            continue;
        }
        StartFightCreature(s->creatures);
        s = squad.Get();
        if (!s) {
            continue;
        }
        const std::vector<Ref<Creature>> members = s->creatures;
        for (const Ref<Creature>& member : members) {
            if (Creature* c = member.Get()) {
                c->Die();
            }
        }
    }
}

void CreatureManager::OnEnable() {
    UnsubscribeRage();
    ManagerContainer* container = _managerContainer.Get();
    const UIManager* ui = container ? container->UI() : nullptr;
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    if (RageUIManager* button = screen ? screen->RageUIManager() : nullptr) {
        button->OnClickRageButton.Add(this, [this] { StartSequence(ActivateRage()); });
        _rageButton = button;
    }
}

void CreatureManager::OnDisable() {
    UnsubscribeRage();
}

void CreatureManager::UnsubscribeRage() {
    if (RageUIManager* button = _rageButton.Get()) {
        button->OnClickRageButton.RemoveOwner(this);
    }
    _rageButton = nullptr;
}

void CreatureManager::OnGameEnd() {
    _gameEnded = true;
    const std::vector<Ref<Creature>> units = _playerCreatures;
    for (const Ref<Creature>& unit : units) {
        if (Creature* c = unit.Get()) {
            c->OnGameEnd.Invoke(*c);
            c->EndGame();
        }
    }
    const std::vector<Ref<ParentEnemy>> squads = _enemyParents;
    for (const Ref<ParentEnemy>& squad : squads) {
        const ParentEnemy* s = squad.Get();
        if (!s) {
            continue;
        }
        const std::vector<Ref<Creature>> members = s->creatures;
        for (const Ref<Creature>& member : members) {
            if (Creature* c = member.Get()) {
                c->OnGameEnd.Invoke(*c);
                c->EndGame();
            }
        }
    }
    _cortegeInGame = nullptr;
}

void CreatureManager::UpdateCortageOccupancy() {
    if (Cortege* cortege = _cortegeInGame.Get()) {
        cortege->UpdateOccupancy(UnitsInCortege());
    }
}

void CreatureManager::StartCoinsAnimations(glm::vec3 position, float delay) {
    const Camera* camera = _camera ? _camera.Get() : Camera::Main(scene());
    if (!camera) {
        return;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(position);
    const bool inside = screen.x >= 0.0f && screen.x < float(camera->pixelWidth()) && screen.y >= 0.0f &&
                        screen.y < float(camera->pixelHeight());
    if (!inside) {
        if (const Cortege* cortege = _cortegeInGame.Get()) {
            screen = camera->WorldToScreenPoint(cortege->node().position());
        }
    }
    ++_coinFlights;
    StartSequence(UI_Animation::CoinsAnimations(coinsGroupAnimations, screen, delay));
}

} // namespace Fenwold
