/*
 * Forwards the army's public calls to short-lived parts and keeps for itself the creature event
 * wiring and the rage kill. A part is built for one call and works on the manager's own lists, so
 * state carries over between calls only through the manager. SubscribeToEvents ties each
 * creature's events back to those parts, which is how deaths, merges and boardings reach the
 * shared lists. Enabling the component hooks the rage button, whose press starts the delayed kill.
 */
#include "game/army/CreatureManager.h"

#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/army/ArenaArmy.h"
#include "game/army/ArmyPresentation.h"
#include "game/army/LobbyBoard.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/BackToCortege.h"
#include "game/creatures/Creature.h"
#include "game/creatures/MoveToTarget.h"
#include "game/data/Vibrator.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Console.h"
#include "platform/scene/Node.h"

#include <memory>
#include <string>

namespace Fenwold {

namespace {
// Seconds of vibration when a unit is hit or takes a pick-up.
constexpr float TapVibration = 0.1f;
} // namespace

// --- lobby board ------------------------------------------------------------------

void CreatureManager::SpawnArmy(const CreaturesConfig& config) {
    LobbyBoard(*this).SpawnArmy(config);
}
void CreatureManager::UpdateArmy(const CreaturesConfig& config) {
    LobbyBoard(*this).UpdateArmy(config);
}
void CreatureManager::SpawnMeleeCreatureToPlayer() {
    LobbyBoard(*this).SpawnMeleeCreatureToPlayer();
}
void CreatureManager::SpawnRangedCreatureToPlayer() {
    LobbyBoard(*this).SpawnRangedCreatureToPlayer();
}
void CreatureManager::SpawnCreatureToPlayer(const CreatureData* kind) {
    LobbyBoard(*this).SpawnCreatureToPlayer(kind);
}
int CreatureManager::ArmyCount() const {
    // A part holds a non-const reference to the manager, so const reads go through Self(), which
    // casts const away. The compiler will not catch a part that writes during such a read.
    return LobbyBoard(Self()).ArmyCount();
}
void CreatureManager::CreateLobbyCreature(const CreaturesConfig& config, int cell) {
    LobbyBoard(*this).CreateLobbyCreature(config, cell);
}
Creature* CreatureManager::CreateCreature(const CreatureData* kind) {
    return LobbyBoard(*this).CreateCreature(kind);
}
Cell* CreatureManager::GetFreeCell(const std::vector<Ref<Cell>>& cells) {
    // Static in the part as well, so no manager is needed and the caller's list is the one
    // searched.
    return LobbyBoard::GetFreeCell(cells);
}
void CreatureManager::SavePlayerArmy() {
    LobbyBoard(*this).SavePlayerArmy();
}
std::vector<const CreatureData*> CreatureManager::lobbyArmy() const {
    return LobbyBoard(Self()).lobbyArmy();
}

// --- arena army -------------------------------------------------------------------

void CreatureManager::PrepareForArena(const std::vector<const CreatureData*>& playerArmy) {
    ArenaArmy(*this).PrepareForArena(playerArmy);
}
void CreatureManager::InitArenaArmyes() {
    ArenaArmy(*this).InitArenaArmyes();
}
void CreatureManager::SpawnEnemy(const std::vector<Ref<SpawnpointEnemy>>& points) {
    ArenaArmy(*this).SpawnEnemy(points);
}
ParentEnemy* CreatureManager::SpawnArenaEnemyArmy(SpawnpointEnemy& point) {
    return ArenaArmy(*this).SpawnArenaEnemyArmy(point);
}
void CreatureManager::SpawnAttackPlayerUnit(ParentEnemy& squad) {
    ArenaArmy(*this).SpawnAttackPlayerUnit(squad);
}
void CreatureManager::SpawnPlayerUnitTakeBoost(BoostArena& boost) {
    ArenaArmy(*this).SpawnPlayerUnitTakeBoost(boost);
}
bool CreatureManager::CanSpawnPlayerUnit() const {
    return ArenaArmy(Self()).CanSpawnPlayerUnit();
}
Creature* CreatureManager::SpawnPlayerUnit() {
    return ArenaArmy(*this).SpawnPlayerUnit();
}
void CreatureManager::StartFightCreature(const std::vector<Ref<Creature>>& enemies) {
    ArenaArmy(*this).StartFightCreature(enemies);
}
void CreatureManager::StartFightCortege(Cortege& cortege, const std::vector<Ref<Creature>>& enemies) {
    ArenaArmy(*this).StartFightCortege(cortege, enemies);
}
void CreatureManager::OnParentEnemyDie(ParentEnemy& squad) {
    ArenaArmy(*this).OnParentEnemyDie(squad);
}
void CreatureManager::OnWinFight() {
    ArenaArmy(*this).OnWinFight();
}
void CreatureManager::OnGameEnd() {
    ArenaArmy(*this).OnGameEnd();
}
AliveCreature* CreatureManager::GetNearestEnemyFor(Creature& requester) {
    return ArenaArmy(*this).GetNearestEnemyFor(requester);
}
AliveCreature* CreatureManager::GetNearestEnemyFrom(const AliveCreature& requester,
                                                    const std::vector<Ref<AliveCreature>>& enemies) {
    return ArenaArmy::GetNearestEnemyFrom(requester, enemies);
}
int CreatureManager::EnemyIndex(int fakeLevelNumber, int kinds) {
    return ArenaArmy::EnemyIndex(fakeLevelNumber, kinds);
}
const std::vector<Ref<AliveCreature>>* CreatureManager::TargetsOf(const Creature& creature) const {
    return ArenaArmy(Self()).TargetsOf(creature);
}
int CreatureManager::UnitsInCortege() const {
    return ArenaArmy(Self()).UnitsInCortege();
}

// --- rage and the manager's own handlers ------------------------------------------

void CreatureManager::SubscribeToEvents(Creature& creature) {
    creature.OnDie.Add(this, [this](Creature& dead) { ArenaArmy(*this).OnCreatureDie(dead); });
    // The answer is stored even when it is nullptr, so a creature with nothing to attack does not
    // keep its old target.
    creature.OnGetNewTarget.Add(this, [this](Creature& c) { c.target = GetNearestEnemyFor(c); });
    creature.OnSaveNeeded.Add(this, [this] { SavePlayerArmy(); });
    creature.OnGameStart.Add(this,
                             [](Creature& c) { c.ChangeStrategyTo(std::make_unique<MoveToTarget>(c)); });
    creature.OnGameEnd.Add(this, [](Creature& c) {
        if (Animator* animator = c.Anim()) {
            animator->SetTrigger("IDLE");
        }
        if (c.debug) {
            // The name logged is that of the first child's first child; if either is missing, the
            // message starts with an empty name.
            Node* visual = c.node().GetChild(0);
            Node* skin = visual ? visual->GetChild(0) : nullptr;
            Console::Log((skin ? skin->name() : std::string()) + " has triggered to IDLE");
        }
    });
    // Looked up when raised, not when subscribed: the army laid out at boot stands before the
    // controller sets the callback, and its first merge must present its card too.
    creature.OnUnlock.Add(this, [this](const CreatureData* kind) {
        // Calling an empty std::function throws std::bad_function_call, so the test is needed
        // until a callback is set.
        if (OnUnlockCallback) {
            OnUnlockCallback(kind);
        }
    });
    // OnBackToCortege and OnTakeBoost pass no creature, so their handlers capture this one. A Ref
    // rather than a plain reference lets them test whether the creature still exists.
    const Ref<Creature> unit(&creature);
    creature.OnBackToCortege.Add(this, [this, unit] {
        // The unit leaves the list before the occupancy is refreshed at the end of this handler.
        // With armyCount 5 and two units out, one boarding leaves one out, and the cortege should
        // then show 4.
        std::erase(_playerCreatures, unit);
        // A unit that boarded fights no more: it leaves the target map as a dead one would,
        // so the map does not fill up with entries of units that are gone.
        if (Creature* c = unit.Get()) {
            std::erase_if(_targetNode, [&](const TargetEntry& entry) { return entry.creature == unit; });
            // Here the unit is removed as a target of others. Their entries stay even when the
            // list becomes empty, because an empty list and a missing entry mean different things
            // to GetNearestEnemyFor.
            for (TargetEntry& entry : _targetNode) {
                std::erase_if(entry.targets, [&](const Ref<AliveCreature>& t) {
                    // Target lists hold AliveCreature references, so the unit is compared as its
                    // base type.
                    return t == static_cast<AliveCreature*>(c);
                });
            }
        }
        ArmyPresentation(*this).UpdateCortageOccupancy();
    });
    creature.OnTakeBoost.Add(this, [this, unit] {
        if (Creature* c = unit.Get()) {
            // The cortege is read when the pick-up is taken, not when the creature is subscribed,
            // so the unit heads for the current one.
            c->ChangeStrategyTo(std::make_unique<BackToCortege>(*c, _cortegeInGame.Get()));
        }
        Vibrator::Vibrate(TapVibration);
    });
    creature.OnTakeDamage.Add(this, [] { Vibrator::Vibrate(TapVibration); });
}

Sequence CreatureManager::ActivateRage() {
    // The squads are read only after this wait. One that appears 0.5 s into the 1 s delay is
    // therefore killed too, while one that appears after the copy below is spared.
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
        // The fight is started before any death, so its listeners hear of it while the squad still
        // has its creatures.
        StartFightCreature(s->creatures);
        // Starting the fight runs handlers that may destroy the squad, so the pointer is fetched
        // again instead of trusting the old one.
        s = squad.Get();
        if (!s) {
            continue;
        }
        // Taken after the fight start, so it holds the members as they are now. From here on the
        // loop uses only this copy and never the squad, which may disappear during one of the
        // deaths.
        const std::vector<Ref<Creature>> members = s->creatures;
        for (const Ref<Creature>& member : members) {
            // A death can set off others, so a later member may already be gone when its turn
            // comes.
            if (Creature* c = member.Get()) {
                c->Die();
            }
        }
    }
}

void CreatureManager::OnEnable() {
    // Dropping the earlier subscription first keeps it to one per manager; with two, a single
    // press would start two kills.
    UnsubscribeRage();
    ManagerContainer* container = _managerContainer.Get();
    const UIManager* ui = container ? container->UI() : nullptr;
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    // If the container, the UI, the screen or the button is missing, nothing is subscribed and
    // _rageButton stays empty until the next enable.
    if (RageUIManager* button = screen ? screen->RageUIManager() : nullptr) {
        button->OnClickRageButton.Add(this, [this] { StartSequence(ActivateRage()); });
        // Remembered so that the subscription is removed from this same button, even if the screen
        // has another one by then.
        _rageButton = button;
    }
}

void CreatureManager::OnDisable() {
    // While the component is disabled, a press of the button starts no kill.
    UnsubscribeRage();
}

void CreatureManager::UnsubscribeRage() {
    // The button may have been destroyed before the manager, in which case there is nothing to
    // remove. Clearing the reference makes a repeated call harmless, as when OnDisable is followed
    // by OnEnable.
    if (RageUIManager* button = _rageButton.Get()) {
        button->OnClickRageButton.RemoveOwner(this);
    }
    _rageButton = nullptr;
}

} // namespace Fenwold
