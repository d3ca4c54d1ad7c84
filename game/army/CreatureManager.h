#pragma once

#include "game/arena/ArenaUnits.h"
#include "game/data/CreatureData.h"
#include "game/data/CreaturesConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace Fenwold {

class AliveCreature;
class Camera;
class Cell;
class CoinsGroupAnimations;
class Cortege;
class Creature;
class ManagerContainer;
class Node;
class ParentEnemy;
class RageUIManager;
class SpawnpointEnemy;
class BoostArena;

// Creates and owns every creature of the game: the lobby army on the merge board, the
// player's units in an arena, the enemy squads and the arena cortege. It is the front the
// rest of the game calls and holds the army's lists and authored settings; the work is
// done by its parts, each a view of it in a file of its own: LobbyBoard (the merge board
// and its save), ArenaArmy (spawns, fights, the target map, the level's end) and
// ArmyPresentation (the overlays, the dead squads' fades and the coin flights). The
// subscriptions to each creature's events and the rage kill stay here, owned by the
// component.
//
// The lobby half: the save record's playerArmy is the board as it stood, one entry per cell,
// and the boot lays the board out from it, so merges survive a restart. A record without a
// board (a first start) gets ArmyCount() copies of the melee kind of the army tier
// (meleeCreaturesVisuals[armyLevel]) on cells 0, 1, ... A tier upgrade lays the army out
// again with the new kind; a given creature goes to the first free cell; every layout,
// placement, move and merge saves the board into playerArmy.
//
//   creatures.SpawnArmy(config.creatures);          // boot
//   creatures.OnUnlockCallback = showUnlock;        // creatures made from now on carry it
//   creatures.UpdateArmy(config.creatures);         // after armyLevel was raised
//
// The arena half: the player's units are a pool of armyCount creatures of the tier kind,
// out of the cortege while they fight or fetch a pick-up; the target map lists for every
// fighting creature what it may attack. Enemy squads appear at the spawn triggers, walk at
// the cortege and fight it on contact; a tap on a squad sends one unit at it, a tap on a
// pick-up sends one to fetch it.
//
//   creatures.PrepareForArena({});   // cortege, pick-ups and spawn triggers wired
//   creatures.InitArenaArmyes();     // the cortege drives
//   ...                              // taps, fights, deaths
//   creatures.OnGameEnd();           // every creature frozen, the cortege forgotten
//
// Handlers run re-entrantly (a hit kills a creature, whose death kills its squad, whose
// death kills the rest, all inside the first hit): every walk below goes over a copy of
// the list it walks, and the death handler changes the lists inside the target map but
// never which entries it holds while it walks them.
class CreatureManager : public ComponentOf<CreatureManager, ArenaUnits> {
public:
    // One entry of the target map: what a fighting creature may attack.
    struct TargetEntry {
        Ref<Creature> creature;
        std::vector<Ref<AliveCreature>> targets;
    };

    /// @name Events
    /// @{
    // Player units engage an enemy squad; rage listens.
    Event<> OnStartFightCreature;
    // A fight against a squad was won; rage listens.
    Event<> OnFinishFightCreature;
    // After every creature death.
    Callback<> OnCheckWinCondition;
    // Raised with the kind a merge produced for the first time. A plain function rather than
    // a Callback: each creature takes a copy of the value it has when the creature is
    // subscribed, so the army laid out before the controller sets it carries none.
    std::function<void(const CreatureData*)> OnUnlockCallback;
    /// @}

    // First kinds of the melee and ranged chains, set by the game controller.
    const CreatureData* baseMelee = nullptr;
    const CreatureData* baseRanged = nullptr;

    /// @name Authored
    /// @{
    Ref<ManagerContainer> _managerContainer;
    // The one template every creature is made from.
    Ref<Node> _creaturePrefab;
    // Shown for 1 s where a given creature is placed.
    Ref<Node> _vfx;
    // The board's cells in board order.
    std::vector<Ref<Cell>> _playerCells;
    // The enemy squad template.
    Ref<Node> _parentEnemy;
    // The arena camera, for screen projections.
    Ref<Camera> _camera;
    Ref<CoinsGroupAnimations> coinsGroupAnimations;
    // Enemy kinds by tier.
    std::vector<const CreatureData*> _creatureDatas;
    /// @}

    /// @name Lobby roster
    /// @{
    // Lays out the lobby. When the record's playerArmy holds at least one creature, each
    // entry stands on its cell (as a lobby creature: turned to the camera, 0.8 of its size
    // except on cell 0); the melee-chain creatures among them are the army. Army slots won
    // since that board was saved (armyCount × 2^tier above the board's worth, a creature of
    // melee tier t being worth 2^t) are filled with the tier kind on the first free cells.
    // Without a board: CreateLobbyCreature(config, i) for i = 0 .. ArmyCount() − 1 (slots
    // past the last cell are skipped). A tier past the melee list (an edited save) stands as
    // the last tier. Kinds on the board count as reached; the board is saved when the record
    // did not hold it already.
    void SpawnArmy(const CreaturesConfig& config);
    // After a tier upgrade: takes the army creatures off the board wherever they stand and
    // destroys them, lays the army out again on cells 0 .. ArmyCount() − 1, sets
    // "LOOKAROUND" on each new one and saves the board. A given creature that stood on one
    // of those cells moves to the first free cell; creatures on other cells are untouched.
    // Nothing when armyLevel is past the melee list.
    void UpdateArmy(const CreaturesConfig& config);
    // SpawnCreatureToPlayer of the first melee or ranged kind.
    void SpawnMeleeCreatureToPlayer();
    void SpawnRangedCreatureToPlayer();
    // A creature of `kind` on the first free cell, with the placement effect, and the board
    // saved. With no free cell the creature is thrown away and nothing is saved.
    void SpawnCreatureToPlayer(const CreatureData* kind);
    // The save record's armyCount.
    int ArmyCount() const;
    // A lobby army creature on cell `cell`: the tier kind, turned to face the camera (180°
    // about y), at the cell's position, 0.8 of its size except on cell 0, with the heal
    // effect, assigned to the cell and subscribed.
    void CreateLobbyCreature(const CreaturesConfig& config, int cell);
    // A creature from the template, made `kind`; nullptr without a template or kind.
    Creature* CreateCreature(const CreatureData* kind);
    // The first cell in list order that holds no creature and is on the player's side (a
    // creature on an enemy-side cell could never be moved or merged); nullptr when none.
    static Cell* GetFreeCell(const std::vector<Ref<Cell>>& cells);
    // Stores one entry per cell, in order (the top creature's kind, nullptr for an empty
    // cell), as the save record's playerArmy, and writes the record.
    void SavePlayerArmy();
    // Subscribes the manager to the creature's events. In the lobby: OnSaveNeeded saves the
    // board, and OnUnlock raises OnUnlockCallback as it is when the unlock happens (nothing
    // when it is empty), so the army laid out before the controller set it presents too. In
    // the arena: OnDie runs the death handler, OnGetNewTarget sets the nearest target,
    // OnGameStart gives a MoveToTarget, OnGameEnd sets "IDLE", OnBackToCortege counts the
    // unit in again, OnTakeBoost sends it back, and hits and pick-ups vibrate 0.1 s.
    void SubscribeToEvents(Creature& creature);
    /// @}

    /// @name Arena
    /// @{
    // Spawns the cortege, starts the arena, places the boosts (a tap sends a unit to one)
    // and subscribes SpawnEnemy to every spawn trigger of the stage. The list is not used.
    void PrepareForArena(const std::vector<const CreatureData*>& playerArmy);
    // Sends the arena cortege along its road.
    void InitArenaArmyes();
    // One squad at each point, in order.
    void SpawnEnemy(const std::vector<Ref<SpawnpointEnemy>>& points);
    // One enemy squad at the point: 3..5 creatures while fakeLevelNumber is 4 or less,
    // else 5..9, of the kinds EnemyIndex picks; nullptr without a template or kinds.
    ParentEnemy* SpawnArenaEnemyArmy(SpawnpointEnemy& point);
    // A tap on a squad: one unit out of the cortege, aimed at the squad's creatures (and
    // each of them at it), and a creature fight started. Nothing when none may leave.
    void SpawnAttackPlayerUnit(ParentEnemy& squad);
    // A tap on a pick-up: one unit sent to fetch it; when none may leave the pick-up is
    // made tappable again.
    void SpawnPlayerUnitTakeBoost(BoostArena& boost);
    // Fewer units out than armyCount.
    bool CanSpawnPlayerUnit() const;
    // A unit of the tier kind at the cortege's unit spawn point, counted out; nullptr when
    // none may leave (or there is no cortege or kind).
    Creature* SpawnPlayerUnit();
    // The squad's creatures turn from the cortege to the units; the state becomes ON.
    void StartFightCreature(const std::vector<Ref<Creature>>& enemies);
    // A squad reached the cortege: its creatures add the cortege to what they attack.
    void StartFightCortege(Cortege& cortege, const std::vector<Ref<Creature>>& enemies);
    // Once per squad however often it reports its death: the fight is won, the squad is
    // forgotten, faded, its creatures die and its node goes 5 s later.
    void OnParentEnemyDie(ParentEnemy& squad);
    void OnWinFight();
    // The rage kill, run when the rage button is pressed: RageKillDelay real seconds later,
    // every squad alive at that moment, in order, gets StartFightCreature with its creatures
    // (the meter charges, the state is ON) and then every one of them dies. Deaths take the
    // usual path (kill count, the squad's death and coin flights, the won fight), but no
    // damage is dealt, so no coins are paid. Squads that appear after the wait are spared,
    // and a level that ended during the wait is left as it ended.
    Sequence ActivateRage();
    // Freezes every creature at a level's end and forgets the cortege.
    void OnGameEnd();
    // The nearest of the requester's targets; none without an entry. An empty list sends
    // a unit back to the cortege, and gives an enemy the cortege for its next query.
    AliveCreature* GetNearestEnemyFor(Creature& requester);
    // The candidate nearest to the requester (strictly under 1000 units; the earlier one of
    // two at the same distance); none when no candidate is that close.
    static AliveCreature* GetNearestEnemyFrom(const AliveCreature& requester,
                                              const std::vector<Ref<AliveCreature>>& enemies);
    // The enemy kind index for one creature of a squad, before clamping (see the .cpp).
    static int EnemyIndex(int fakeLevelNumber, int kinds);
    bool preparedForArena() const { return _preparedForArena; }
    // Real seconds from the rage button to the kill.
    static constexpr float RageKillDelay = 1.0f;

    // The rage button of the arena screen starts ActivateRage (subscribed while active).
    void OnEnable() override;
    void OnDisable() override;
    bool gameEnded() const { return _gameEnded; }
    /// @}

    /// @name Reads
    /// @{
    const std::vector<Ref<ParentEnemy>>& EnemyParents() const { return _enemyParents; }
    Cortege* CortegeInGame() const override { return _cortegeInGame.Get(); }
    const std::vector<Ref<Creature>>& GetPlayerCreatures() const override { return _playerCreatures; }
    const std::vector<Ref<Cell>>& GetPlayerCells() const { return _playerCells; }
    // The lobby army, in cell order (entries of merged-away creatures test empty).
    const std::vector<Ref<Creature>>& StartCreatures() const { return _startCreatures; }
    // The kinds of the lobby army creatures still standing, in cell order.
    std::vector<const CreatureData*> lobbyArmy() const;
    const std::vector<TargetEntry>& TargetNode() const { return _targetNode; }
    // The list of `creature` in the target map; nullptr without an entry.
    const std::vector<Ref<AliveCreature>>* TargetsOf(const Creature& creature) const;
    const std::vector<Ref<Creature>>& EnemyCreatures() const { return _enemyCreatures; }
    // Units in the cortege: armyCount minus the units out.
    int UnitsInCortege() const;
    // Coin flights started so far.
    int CoinFlights() const { return _coinFlights; }
    /// @}

private:
    friend class ArenaArmy;
    friend class ArmyPresentation;
    friend class LobbyBoard;

    void UnsubscribeRage();
    // The manager as its parts take it, from the const reads too.
    CreatureManager& Self() const { return const_cast<CreatureManager&>(*this); }

    std::vector<Ref<Creature>> _startCreatures;
    std::vector<Ref<Creature>> _playerCreatures;
    std::vector<Ref<ParentEnemy>> _enemyParents;
    std::vector<Ref<Creature>> _enemyCreatures;
    std::vector<TargetEntry> _targetNode;
    Ref<Cortege> _cortegeInGame;
    // Each squad's OnParentEnemyDie subscription, dropped at its first report.
    std::vector<std::pair<Ref<ParentEnemy>, Event<ParentEnemy&>::Id>> _squadDeathHandlers;
    int _coinFlights = 0;
    // The rage button ActivateRage is subscribed to.
    Ref<RageUIManager> _rageButton;
    bool _preparedForArena = false;
    bool _gameEnded = false;
};

} // namespace Fenwold
