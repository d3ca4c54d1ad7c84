#pragma once

#include "game/army/ArmyPart.h"
#include "game/data/CreaturesConfig.h"

#include <vector>

namespace Fenwold {

class AliveCreature;
class BoostArena;
class Cortege;
class Creature;
class CreatureData;
class ParentEnemy;
class SpawnpointEnemy;

// The arena half of the army: the cortege spawned and wired, the player's units (a pool of
// armyCount out of the cortege while they fight or fetch a pick-up), the enemy squads at
// the spawn triggers, the fights and the target map that lists what every fighting
// creature may attack, and the level's end for every creature (CreatureManager's comments
// say each rule in full). Handlers run re-entrantly, so every walk goes over a copy.
class ArenaArmy : public ArmyPart {
public:
    using ArmyPart::ArmyPart;

    void PrepareForArena(const std::vector<const CreatureData*>& playerArmy);
    void InitArenaArmyes();
    void SpawnEnemy(const std::vector<Ref<SpawnpointEnemy>>& points);
    ParentEnemy* SpawnArenaEnemyArmy(SpawnpointEnemy& point);
    void SpawnAttackPlayerUnit(ParentEnemy& squad);
    void SpawnPlayerUnitTakeBoost(BoostArena& boost);
    bool CanSpawnPlayerUnit() const;
    Creature* SpawnPlayerUnit();
    void StartFightCreature(const std::vector<Ref<Creature>>& enemies);
    void StartFightCortege(Cortege& cortege, const std::vector<Ref<Creature>>& enemies);
    void OnParentEnemyDie(ParentEnemy& squad);
    void OnWinFight();
    void OnGameEnd();
    AliveCreature* GetNearestEnemyFor(Creature& requester);
    static AliveCreature* GetNearestEnemyFrom(const AliveCreature& requester,
                                              const std::vector<Ref<AliveCreature>>& enemies);
    static int EnemyIndex(int fakeLevelNumber, int entry);
    const std::vector<Ref<AliveCreature>>* TargetsOf(const Creature& creature) const;
    int UnitsInCortege() const;
    // The melee creatures of `board` (one entry per lobby cell), strongest tier first: the
    // units a level may send when the content's unitsFromBoard is on.
    static std::vector<const CreatureData*> BoardUnits(const CreaturesConfig& config,
                                                       const std::vector<const CreatureData*>& board);
    // The creature death handler.
    void OnCreatureDie(Creature& dead);
    // The list of `creature` in the target map, made empty when it has none.
    std::vector<Ref<AliveCreature>>& EntryFor(Creature& creature);

private:
    // Creates the arena cortege once, with its overlay, reporting its fights and its
    // result to the controller.
    void SpawnArenaCartage();
    void StartFight(const std::vector<Ref<Creature>>& enemies);
    std::vector<Ref<AliveCreature>>* FindEntry(const Creature& creature) const;
    const CreaturesConfig* Creatures() const;
    // How many units may be out at once: armyCount, or the board's melee creatures when
    // that is fewer and the units come from the board.
    int UnitLimit() const;
    // The kind of the next unit: the army tier's, or the strongest board creature not out.
    const CreatureData* NextUnitKind(const CreaturesConfig& config) const;
};

} // namespace Fenwold
