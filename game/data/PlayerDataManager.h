#pragma once

#include "game/data/PlayerData.h"
#include "platform/core/Event.h"

#include <string_view>
#include <vector>

namespace Fenwold {

// Owns the process's one save record and keeps save.json (in the Storage data folder)
// equal to it: every operation that changes the record writes the whole file at once.
// Main thread only. The record starts as PlayerData(0, 0) on first use and outlives
// scene reloads. Counters stop at INT_MAX (values read from a file are not checked,
// and a wrap would be undefined behaviour).
//
//   PlayerDataManager::SetCreatureLookup(findKind);   // content loader, before Load
//   PlayerDataManager::Load();                         // boot
//   PlayerDataManager::AddCoins(damage);               // writes save.json
class PlayerDataManager {
public:
    PlayerDataManager() = delete;

    static constexpr std::string_view FileName = "save.json";
    static constexpr std::string_view BackUpName = "save.json.bak";

    // Raised after coins were added (and saved).
    static inline Event<> CoinsAdded;

    // How playerArmy ids in the file become creature kinds. Without one, or for an
    // unknown id, the cell reads as empty. Not cleared by Reset.
    static void SetCreatureLookup(CreatureLookup lookup);

    // No save file: writes the in-memory record. Otherwise replaces the record with the
    // file's content. A file that cannot be read or parsed is not overwritten: it is
    // renamed to "save.json.corrupt-YYYYMMDD-HHMMSS" (local clock; "-1", "-2", … added
    // when taken), then save.json.bak is used when present and readable, else the
    // default record PlayerData(0, 0); the choice is written as save.json and told on
    // the console as a warning.
    static void Load();
    // Writes the record to save.json. False when the write failed (Storage says why on
    // the console); the in-memory record is kept either way.
    static bool Save();
    // Writes the current record to save.json.bak, the copy Load falls back on. Called
    // when a level ends.
    static bool BackUp();
    // A copy of the record.
    static PlayerData SaveFile();

    // Replaces the board list (one entry per cell, nullptr = empty). Does not save:
    // the caller saves next.
    static void SetPlayerArmy(std::vector<const CreatureData*> army);

    // coinsCount >= count.
    static bool CanSpendCoins(int count);
    // count <= 0: nothing. Else coinsCount -= count (no balance check: callers ask
    // CanSpendCoins first; the count stops at INT_MIN rather than wrapping); saves.
    static void SpendCoins(int count);
    // count <= 0: nothing (no save, no event). Else coinsCount += count, stopping at
    // INT_MAX; saves; raises CoinsAdded.
    static void AddCoins(int count);

    // legitReload = false, meleePerRound = rangedPerRound = 0; saves.
    static void OnReloadScene();
    // lastLoginTime = ToUnixMinutes(LocalClock::Now()), unless the saved stamp is later (a
    // clock set back never moves it back); saves.
    static void Login();
    // fakeLevelNumber += 1; levelNumber += 1, or GameManagerStatics::levelsResetNumber
    // when it already is at GameManagerStatics::maxLevelIndex (or past it); winCount += 1;
    // legitReload = true; saves.
    static void OnLevelWin();
    // loseCount += 1; legitReload = true; saves.
    static void OnLevelLose();
    static void NextArena();
    static void NextStage();
    static void ZeroArena();
    static void ZeroStage();
    // armyCount += 3, then clamped to 5..22; saves.
    static void UpgradeArmyCount();
    static void OnUpgradeCortegeHealth();
    static void OnUpgradeCortege();
    static void OnUpgradeCortegePower();
    static void OnUpArmyLevel();
    // meleeBought and meleePerRound += 1; saves.
    static void OnBuyMelee();
    // rangedBought and rangedPerRound += 1; saves.
    static void OnBuyRanged();
    static void OnTutorialShown();
    static void OnTutorialPassed();
    static void TutorialMerged();
    static void TutorialPurchased();
    // Records `tier` as the highest melee (ranged) tier reached when it is above the one
    // recorded, and saves; true then. A lower or equal tier changes and writes nothing.
    static bool OnUpgradeMellee(int tier);
    static bool OnUpgradeShooter(int tier);
    // companionTime = remainingTime (seconds); saves.
    static void CompanionSaveRemainingTime(float remainingTime);

    // Back to a fresh process's record, PlayerData(0, 0), without writing (for tests).
    static void Reset();

private:
    static PlayerData& Data();
    static void Recover(const std::string& problem);
};

} // namespace Fenwold
