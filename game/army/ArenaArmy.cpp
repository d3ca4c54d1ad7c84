/*
 * Runs the fighting side of an arena level: it spawns the cortege, enemy squads and player units,
 * and decides who fights whom. Its state lives in the CreatureManager behind _army, so event
 * handlers capture the manager and build a fresh ArenaArmy when they fire. The centre is
 * _targetNode, which holds one target list per creature: taps and cortege fights fill it,
 * GetNearestEnemyFor reads it, and OnCreatureDie clears the dead out of it. PrepareForArena comes
 * first, since player units need the cortege it spawns.
 */
#include "game/army/ArenaArmy.h"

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
// A dead squad's node stays this long for its fade-out.
constexpr float SquadRemoveDelay = 5.0f;
// Coin flights leave a dead squad this much later.
constexpr float CoinFlightDelay = 0.1f;
// Candidates this far or farther are never chosen.
constexpr float NearestLimit = 1000.0f;
using TargetEntry = CreatureManager::TargetEntry;
} // namespace

void ArenaArmy::PrepareForArena(const std::vector<const CreatureData*>& /*playerArmy*/) {
    // Set even when no arena is found and nothing else gets prepared.
    _army._preparedForArena = true;
    Arena* arena = ArenaOf(_army._managerContainer);
    if (!arena) {
        return;
    }
    // The level's own enemy kinds stand in for the authored list when it has some.
    if (const ArenaData* level = arena->CurrentLevel(); level && !level->enemyKinds.empty()) {
        _army._creatureDatas = level->enemyKinds;
    }
    SpawnArenaCartage();
    arena->StartArena();
    for (BoostArena* boost : arena->SpawnBoosts()) {
        // The handler may fire after the boost is gone, so it holds a Ref and checks it instead of
        // keeping the raw pointer.
        const Ref<BoostArena> tapped(boost);
        boost->SubscribeOnTapMe(&_army, [army = &_army, tapped] {
            if (BoostArena* b = tapped.Get()) {
                ArenaArmy(*army).SpawnPlayerUnitTakeBoost(*b);
            }
        });
    }
    if (const StageConfig* stage = arena->StageCurrent()) {
        for (const Ref<SpawnpointEnemyActivator>& activator : stage->SpawnpointsEnemyActivator()) {
            if (SpawnpointEnemyActivator* a = activator.Get()) {
                a->OnActivate.Add(&_army, [army = &_army](const std::vector<Ref<SpawnpointEnemy>>& points) {
                    ArenaArmy(*army).SpawnEnemy(points);
                });
            }
        }
    }
}

void ArenaArmy::SpawnArenaCartage() {
    Arena* arena = ArenaOf(_army._managerContainer);
    // A cortege already in the game ends the call here, so its events aren't subscribed to twice.
    // OnGameEnd resets the field, which opens the way for a new one.
    if (_army._cortegeInGame || !arena) {
        return;
    }
    Cortege* cortege = arena->SpawnCartege();
    if (!cortege) {
        return;
    }
    _army._cortegeInGame = cortege;
    // StartFightCreature finds the cortege in target lists by this flag.
    cortege->isCortege = true;
    ArmyPresentation(_army).ShowCortegeOverlay(*cortege);
    cortege->Init(true);
    cortege->StartAttackCortege.Add(&_army,
                                    [army = &_army](Cortege& c, const std::vector<Ref<Creature>>& enemies) {
                                        ArenaArmy(*army).StartFightCortege(c, enemies);
                                    });
    cortege->Result.Add(&_army, [army = &_army](GameResult result) {
        if (GameFlow* game = GameOf(army->_managerContainer)) {
            game->CheckWinOrLoseGameCondition(result);
        }
    });
    ArmyPresentation(_army).UpdateCortageOccupancy();
}

void ArenaArmy::InitArenaArmyes() {
    if (Arena* arena = ArenaOf(_army._managerContainer)) {
        arena->StartMoveCartage();
    }
}

void ArenaArmy::SpawnEnemy(const std::vector<Ref<SpawnpointEnemy>>& points) {
    // Works on a copy, so a change to the activator's list while squads spawn can't disturb the
    // loop.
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
int ArenaArmy::EnemyIndex(int fakeLevelNumber, int entry) {
    // Level 5 gives band 4 / 3 = 1, so entries 0 and 1 get index 1 and entry 2 gets index 2. The
    // max puts level numbers below 1 in band 0.
    const int band = std::max(0, fakeLevelNumber - 1) / 3;
    return band + (entry % 3 == 2 ? 1 : 0);
}

// Builds one squad at the point: it picks the kinds, creates the squad node, hooks up its events
// and then fills it with creatures. Returns null when the scene, the squad template or the list of
// kinds is missing, or when the template has no ParentEnemy.
ParentEnemy* ArenaArmy::SpawnArenaEnemyArmy(SpawnpointEnemy& point) {
    Scene* world = _army.scene();
    const Node* prefab = _army._parentEnemy.Get();
    Arena* arena = ArenaOf(_army._managerContainer);
    if (!world || !prefab || _army._creatureDatas.empty()) {
        return nullptr;
    }
    const int level = PlayerDataManager::SaveFile().fakeLevelNumber;
    const int count = level <= 4 ? Random::Global().Range(3, 6) : Random::Global().Range(5, 10);
    const int last = static_cast<int>(_army._creatureDatas.size()) - 1;
    std::vector<const CreatureData*> kinds;
    for (int i = 0; i < count; ++i) {
        // Past the end of the list the last kind is used: with three kinds, level 10 asks for
        // index 3, or 4 at every third entry, and gets 2 each time.
        const int index = std::clamp(EnemyIndex(level, i), 0, last);
        Console::Log("select enemy tear" + std::to_string(index));
        kinds.push_back(_army._creatureDatas[std::size_t(index)]);
    }

    Node& node = world->Instantiate(*prefab, point.node().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ParentEnemy* squad = node.GetComponent<ParentEnemy>();
    if (!squad) {
        world->Destroy(&node);
        return nullptr;
    }
    const Ref<ParentEnemy> ref(squad);
    // The subscription id is stored with the squad because OnParentEnemyDie needs it to
    // unsubscribe, and uses the stored entry to tell a first death report from a repeated one.
    _army._squadDeathHandlers.emplace_back(ref, squad->OnDie.Add(&_army, [army = &_army](ParentEnemy& s) {
        ArenaArmy(*army).OnParentEnemyDie(s);
    }));
    squad->OnTapMe.Add(&_army,
                       [army = &_army](ParentEnemy& s) { ArenaArmy(*army).SpawnAttackPlayerUnit(s); });
    if (Node* field = arena ? arena->ArenaNode() : nullptr) {
        node.SetParent(field, true);
    }
    ArmyPresentation(_army).ShowSquadOverlay(node, *squad);
    _army._enemyParents.push_back(ref);
    point.spawnedSquad = &node;
    Cortege* cortege = _army._cortegeInGame.Get();
    for (int i = 0; i < count; ++i) {
        Creature* creature = _army.CreateCreature(kinds[std::size_t(i)]);
        // A kind that gives no creature is skipped, so the squad can end up smaller than the count
        // drawn.
        if (!creature) {
            continue;
        }
        if (NavMeshAgent* agent = creature->navMeshAgent.Get()) {
            // Enemies are put into their slots with SetPosition while their agent is off. Player
            // units keep theirs as it is and are moved with Warp instead.
            agent->SetEnabled(false);
        }
        squad->Initialize(*creature, i, cortege, _army._camera.Get());
        Node* slot = nullptr;
        squad->GetFreePosition(*creature, slot);
        squad->AddCreature(*creature);
        // Once per creature: every death report of the squad starts one flight per creature
        // it was spawned with.
        squad->OnDie.Add(&_army, [army = &_army](ParentEnemy& s) {
            ArmyPresentation(*army).StartCoinsAnimations(s.node().position(), CoinFlightDelay);
        });
        // A template short of slots: the creature stands at the squad's own place.
        creature->node().SetPosition(slot ? slot->position() : node.position());
        creature->node().SetParent(&node, true);
        creature->Initialize(false);
        creature->AddParentEnemy(ref);
        _army.SubscribeToEvents(*creature);
    }
    glm::vec3 centre;
    squad->UpdateCenter(centre);
    return squad;
}

// The limit covers units in the field at one moment, not units sent over the level: OnCreatureDie
// takes a dead unit off the list, which frees its place.
bool ArenaArmy::CanSpawnPlayerUnit() const {
    return static_cast<int>(_army._playerCreatures.size()) < UnitLimit();
}

int ArenaArmy::UnitsInCortege() const {
    // With a limit of 5 and 2 units in the field, 3 are left in the cortege.
    return UnitLimit() - static_cast<int>(_army._playerCreatures.size());
}

const CreaturesConfig* ArenaArmy::Creatures() const {
    GameFlow* game = GameOf(_army._managerContainer);
    // Null until the configuration is loaded. UnitLimit then falls back to the army count, while
    // SpawnPlayerUnit creates nothing.
    const ConfigMaster* config = game ? game->ConfigIfLoaded() : nullptr;
    return config ? &config->creatures : nullptr;
}

int ArenaArmy::UnitLimit() const {
    const CreaturesConfig* config = Creatures();
    if (!config || !config->unitsFromBoard) {
        return _army.ArmyCount();
    }
    const auto onBoard =
        static_cast<int>(BoardUnits(*config, PlayerDataManager::SaveFile().playerArmy).size());
    // The smaller number wins: an army count of 5 with 3 usable units on the board allows 3.
    return std::min(_army.ArmyCount(), onBoard);
}

// Lists the board's melee units from the highest tier down, where the tier is the index in
// meleeCreaturesVisuals. Empty cells and kinds outside that list are dropped, and duplicates are
// kept. With melee kinds A, B, C, a board of B, empty, C, B gives C, B, B.
std::vector<const CreatureData*> ArenaArmy::BoardUnits(const CreaturesConfig& config,
                                                       const std::vector<const CreatureData*>& board) {
    const auto& melee = config.meleeCreaturesVisuals;
    std::vector<std::ptrdiff_t> tiers;
    for (const CreatureData* kind : board) {
        if (const auto at = std::find(melee.begin(), melee.end(), kind); kind && at != melee.end()) {
            tiers.push_back(at - melee.begin());
        }
    }
    // Sorting through reverse iterators puts the highest tier first.
    std::sort(tiers.rbegin(), tiers.rend());
    std::vector<const CreatureData*> units;
    units.reserve(tiers.size());
    for (const std::ptrdiff_t tier : tiers) {
        units.push_back(melee[static_cast<std::size_t>(tier)]);
    }
    return units;
}

// Picks the strongest board unit that isn't in the field yet. Null means that none is left;
// SpawnPlayerUnit can't meet that case, because its limit check ensures that fewer units are out
// than the board holds.
const CreatureData* ArenaArmy::NextUnitKind(const CreaturesConfig& config) const {
    if (!config.unitsFromBoard) {
        return LobbyBoard::TierKind(config);
    }
    std::vector<const CreatureData*> left = BoardUnits(config, PlayerDataManager::SaveFile().playerArmy);
    for (const Ref<Creature>& out : _army._playerCreatures) {
        const Creature* unit = out.Get();
        if (const auto at = unit ? std::find(left.begin(), left.end(), unit->Data()) : left.end();
            at != left.end()) {
            // Erases one match per unit, so duplicates count separately: from C, B, B with one C
            // and one B out, a B remains.
            left.erase(at);
        }
    }
    return left.empty() ? nullptr : left.front();
}

// Creates a unit at the cortege and gives it no targets and no orders; the two callers here add
// those. Null means that the limit is reached, the cortege or configuration is missing, or no
// creature was made.
Creature* ArenaArmy::SpawnPlayerUnit() {
    if (!CanSpawnPlayerUnit()) {
        return nullptr;
    }
    Cortege* cortege = _army._cortegeInGame.Get();
    const CreaturesConfig* config = Creatures();
    if (!cortege || !config) {
        return nullptr;
    }
    Creature* unit = _army.CreateCreature(NextUnitKind(*config));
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
    if (Arena* arena = ArenaOf(_army._managerContainer); arena && arena->ArenaNode()) {
        unit->node().SetParent(arena->ArenaNode(), true);
    }
    // Listed before the occupancy update, because UnitsInCortege works from the length of this
    // list.
    _army._playerCreatures.emplace_back(unit);
    // OnCreatureDie and GetNearestEnemyFor choose between the player's and the enemy's rules by
    // this flag.
    unit->inPlayerTeam = true;
    _army.SubscribeToEvents(*unit);
    ArmyPresentation(_army).UpdateCortageOccupancy();
    return unit;
}

// Null means that the creature has no entry, which GetNearestEnemyFor treats differently from an
// empty list. The pointer leads into _targetNode, so don't keep it across anything that adds or
// removes entries.
std::vector<Ref<AliveCreature>>* ArenaArmy::FindEntry(const Creature& creature) const {
    for (TargetEntry& entry : _army._targetNode) {
        if (entry.creature == &creature) {
            return &entry.targets;
        }
    }
    return nullptr;
}

const std::vector<Ref<AliveCreature>>* ArenaArmy::TargetsOf(const Creature& creature) const {
    return FindEntry(creature);
}

std::vector<Ref<AliveCreature>>& ArenaArmy::EntryFor(Creature& creature) {
    if (std::vector<Ref<AliveCreature>>* found = FindEntry(creature)) {
        return *found;
    }
    // Adding an entry can move the others, so references returned by earlier calls may no longer
    // hold.
    _army._targetNode.push_back(TargetEntry{Ref<Creature>(&creature), {}});
    return _army._targetNode.back().targets;
}

// Answers a tap on a squad with one new unit. The unit gets every living member as a target, and
// each member gets the unit added to its own list, so after two taps a member can hold two units.
// All lists are complete before the start events fire.
void ArenaArmy::SpawnAttackPlayerUnit(ParentEnemy& squad) {
    if (!CanSpawnPlayerUnit()) {
        return;
    }
    Creature* unit = SpawnPlayerUnit();
    if (!unit) {
        return;
    }
    const Ref<Creature> sent(unit);
    const std::vector<Ref<Creature>> enemies = squad.creatures;
    // Gathered in a local list, since EntryFor may add entries inside the loop and would
    // invalidate a reference to the unit's own entry.
    std::vector<Ref<AliveCreature>> targets;
    for (const Ref<Creature>& enemy : enemies) {
        if (Creature* e = enemy.Get()) {
            targets.emplace_back(e);
            EntryFor(*e).emplace_back(unit);
        }
    }
    EntryFor(*unit) = std::move(targets);
    unit->OnGameStart.Invoke(*unit);
    if (Cortege* cortege = _army._cortegeInGame.Get()) {
        cortege->StartFight();
    }
    StartFightCreature(enemies);
}

void ArenaArmy::SpawnPlayerUnitTakeBoost(BoostArena& boost) {
    if (!CanSpawnPlayerUnit()) {
        // No unit will come for the boost, so its shield goes back up, here and when the spawn
        // below fails.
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

// Gives the nearest living target from the requester's list. When the list has run empty, a player
// unit is sent back to the cortege, and an enemy gets the cortege as its new target. Both cases
// still return null, as does a requester without an entry, so callers must accept null.
AliveCreature* ArenaArmy::GetNearestEnemyFor(Creature& requester) {
    std::vector<Ref<AliveCreature>>* list = FindEntry(requester);
    if (!list) {
        return nullptr;
    }
    if (!list->empty()) {
        const std::vector<Ref<AliveCreature>> copy = *list;
        return GetNearestEnemyFrom(requester, copy);
    }
    if (requester.inPlayerTeam) {
        requester.ChangeStrategyTo(std::make_unique<BackToCortege>(requester, _army._cortegeInGame.Get()));
    } else if (Cortege* cortege = _army._cortegeInGame.Get()) {
        // Takes effect at the next call, which finds the cortege in the list.
        list->emplace_back(cortege);
    }
    return nullptr;
}

AliveCreature* ArenaArmy::GetNearestEnemyFrom(const AliveCreature& requester,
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
        // Strictly nearer wins, so the earlier of two equal candidates stays: distances 12, 7, 7
        // give the first 7. One at exactly 1000 is never taken.
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Takes a dead creature out of the target lists and then out of its side's own lists, and asks for
// the win check last, when the counts are up to date.
void ArenaArmy::OnCreatureDie(Creature& dead) {
    std::erase_if(_army._targetNode, [&](const TargetEntry& entry) { return entry.creature == &dead; });
    // Whose lists ran empty now; they turn back after the walk, which must not be disturbed.
    std::vector<Ref<Creature>> emptied;
    for (TargetEntry& entry : _army._targetNode) {
        const std::size_t before = entry.targets.size();
        std::erase_if(entry.targets,
                      [&](const Ref<AliveCreature>& t) { return t == static_cast<AliveCreature*>(&dead); });
        // Only a list that this death emptied counts; one that was already empty doesn't send its
        // unit back again. Enemies left without targets are handled by GetNearestEnemyFor.
        if (before != entry.targets.size() && entry.targets.empty()) {
            if (Creature* c = entry.creature.Get(); c && c->inPlayerTeam) {
                emptied.push_back(entry.creature);
            }
        }
    }
    for (const Ref<Creature>& unit : emptied) {
        if (Creature* c = unit.Get()) {
            c->ChangeStrategyTo(std::make_unique<BackToCortege>(*c, _army._cortegeInGame.Get()));
        }
    }
    const Ref<Creature> self(&dead);
    if (!dead.inPlayerTeam) {
        _army.OnEnemyDie.Invoke();
        const std::vector<Ref<ParentEnemy>> squads = _army._enemyParents;
        for (const Ref<ParentEnemy>& squad : squads) {
            if (ParentEnemy* s = squad.Get()) {
                std::erase(s->creatures, self);
            }
        }
    } else {
        std::erase(_army._playerCreatures, self);
        ArmyPresentation(_army).UpdateCortageOccupancy();
    }
    _army.OnCheckWinCondition.Invoke();
}

// Clears up after a fallen squad, once per squad however often its death is reported.
void ArenaArmy::OnParentEnemyDie(ParentEnemy& squad) {
    const Ref<ParentEnemy> ref(&squad);
    auto handler = std::find_if(_army._squadDeathHandlers.begin(), _army._squadDeathHandlers.end(),
                                [&](const auto& entry) { return entry.first == ref; });
    if (handler == _army._squadDeathHandlers.end()) {
        return; // handled already
    }
    const Event<ParentEnemy&>::Id id = handler->second;
    // The entry goes before the rest of the work, so a report raised again meanwhile stops at the
    // check above.
    _army._squadDeathHandlers.erase(handler);
    if (GameFlow* game = GameOf(_army._managerContainer)) {
        game->PlayerWinFight();
    }
    squad.OnDie.Remove(id);
    std::erase(_army._enemyParents, ref);
    Cortege* cortege = _army._cortegeInGame.Get();
    // The squad is already off the list here, so the cortege's fight ends only with the last
    // squad.
    if (_army._enemyParents.empty() && cortege) {
        cortege->EndFight();
    }
    if (cortege) {
        cortege->EnemyDestroyed(Ref<Component>(&squad));
    }
    ArmyPresentation(_army).FadeOut(squad);
    const std::vector<Ref<Creature>> given = squad.ChilrenCreatures();
    for (const Ref<Creature>& creature : given) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
    // Copied because OnCreatureDie erases from squad.creatures. Reading the list after the first
    // loop leaves out the creatures already removed by then.
    const std::vector<Ref<Creature>> listed = squad.creatures;
    for (const Ref<Creature>& creature : listed) {
        if (Creature* c = creature.Get()) {
            c->Die();
        }
    }
    // Looked up again through the Ref, as the deaths above run other code that could have removed
    // the squad.
    if (ParentEnemy* s = ref.Get(); s && _army.scene()) {
        _army.scene()->Destroy(&s->node(), SquadRemoveDelay);
    }
}

// Turns the given enemies from the cortege to the player's units: the cortege leaves their target
// lists, and those that had it there drop their current target so that they choose anew.
void ArenaArmy::StartFightCreature(const std::vector<Ref<Creature>>& enemies) {
    _army.OnStartFightCreature.Invoke();
    const std::vector<Ref<Creature>> copy = enemies;
    const Cortege* cortege = _army._cortegeInGame.Get();
    for (const Ref<Creature>& enemy : copy) {
        Creature* e = enemy.Get();
        if (!e) {
            continue;
        }
        e->SetFightMode(FightMode::Creature);
        if (std::vector<Ref<AliveCreature>>* list = FindEntry(*e)) {
            const auto before = list->size();
            // Removes every matching entry, since StartFightCortege adds the cortege without
            // checking whether it is already listed. With no cortege in the game, any target
            // flagged as one goes.
            std::erase_if(*list, [&](const Ref<AliveCreature>& t) {
                return t.Get() && t->isCortege &&
                       (!cortege || t == static_cast<const AliveCreature*>(cortege));
            });
            // An enemy that didn't have the cortege listed keeps its current target and fights on
            // undisturbed.
            if (list->size() != before) {
                e->target = nullptr;
            }
        }
    }
    _army._enemyCreatures = copy;
    if (GameFlow* game = GameOf(_army._managerContainer)) {
        game->StartFightCreature();
    }
    StartFight(copy);
}

// The counterpart of StartFightCreature: the cortege joins each enemy's targets and nothing is
// taken out. The target is added before OnGameStart fires, and _enemyCreatures stays as it was.
void ArenaArmy::StartFightCortege(Cortege& cortege, const std::vector<Ref<Creature>>& enemies) {
    const std::vector<Ref<Creature>> copy = enemies;
    for (const Ref<Creature>& enemy : copy) {
        if (Creature* e = enemy.Get()) {
            EntryFor(*e).emplace_back(&cortege);
            e->SetFightMode(FightMode::Cortege);
        }
    }
    if (GameFlow* game = GameOf(_army._managerContainer)) {
        game->StartFightCortege();
    }
    StartFight(copy);
}

// Both callers pass their own copy, so listeners may change the squad's list while this runs. The
// Ref check skips enemies that vanish on the way.
void ArenaArmy::StartFight(const std::vector<Ref<Creature>>& enemies) {
    for (const Ref<Creature>& enemy : enemies) {
        if (Creature* e = enemy.Get()) {
            e->OnGameStart.Invoke(*e);
        }
    }
}

void ArenaArmy::OnWinFight() {
    _army.OnFinishFightCreature.Invoke();
    if (Arena* arena = ArenaOf(_army._managerContainer)) {
        arena->StartArena();
    }
    // Cleared last, so listeners of OnFinishFightCreature can still see who took part.
    _army._enemyCreatures.clear();
}

void ArenaArmy::OnGameEnd() {
    _army._gameEnded = true;
    // The lists are copied here and below because the end events can run code that changes them.
    const std::vector<Ref<Creature>> units = _army._playerCreatures;
    for (const Ref<Creature>& unit : units) {
        if (Creature* c = unit.Get()) {
            c->OnGameEnd.Invoke(*c);
            c->EndGame();
        }
    }
    const std::vector<Ref<ParentEnemy>> squads = _army._enemyParents;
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
    // Without a cortege SpawnPlayerUnit returns null, so later taps send no more units until
    // SpawnArenaCartage sets a new one.
    _army._cortegeInGame = nullptr;
}

} // namespace Fenwold
