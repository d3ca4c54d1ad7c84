#pragma once

#include "game/data/PlayerData.h"
#include "platform/core/Event.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Owns the process's one save record and keeps save.json (in the Storage data folder)
// equal to it. A change is a transaction: every operation below changes the record and
// marks it, and the record is written once, whole, at the end of the frame (Flush, from
// the frame loop's end-of-frame stage), so one purchase is one write and a kill between
// the operations of one purchase leaves all of it or none. Purchases and level ends are
// written durably (flushed to the disk). Main thread only. The record starts as
// PlayerData(0, 0) on first use and outlives scene reloads. Counters stop at INT_MAX.
//
//   PlayerDataManager::SetCreatureLookup(findKind);   // content loader, before Load
//   PlayerDataManager::Load();                         // boot
//   PlayerDataManager::AddCoins(damage);               // marks the record
//   PlayerDataManager::Flush();                        // end of frame, before a reload or exit
//
// Nothing in the files costs the player's progress: a value the record cannot keep as
// written is read field by field (PlayerData::FromJson) with the file kept aside; a file
// that cannot be a record is kept aside and the back-up used; a read that fails is not
// taken for corruption and the file is left alone; the back-up is never replaced by a
// poorer record without a copy and a word on the console.
class PlayerDataManager {
public:
    PlayerDataManager() = delete;

    static constexpr std::string_view FileName = "save.json";
    static constexpr std::string_view BackUpName = "save.json.bak";
    // The longest save file read; a record is well under a kilobyte.
    static constexpr std::size_t MaxFileSize = std::size_t(1) << 20;
    // Reads of a file that fail are tried this many times, a few milliseconds apart.
    static constexpr int ReadAttempts = 3;

    // Raised after coins were added (the record is written at the end of the frame).
    static inline Event<> CoinsAdded;

    // How playerArmy ids in the file become creature kinds. Without one, or for an
    // unknown id, the cell reads as empty. Not cleared by Reset.
    static void SetCreatureLookup(CreatureLookup lookup);
    // The ranges of the content's game: every record read (save.json, the back-up) is
    // brought within them (PlayerData::Bound) as a repair. Without them only the ranges
    // of any content apply. Not cleared by Reset.
    static void SetLimits(SaveLimits limits);

    // Replaces the record with save.json's content. A change not yet written to a record
    // that was read or written before is written first (the record is then newer than the
    // file; if it cannot be written the file is not read). The console names, as a
    // warning, everything it does beyond a plain read:
    //   - no save.json: at the first load of the process, save.json.bak when it can be
    //     read, else the record in memory (at a first start, the default record), and that
    //     is written; later in the process, the record in memory is written again;
    //   - a field that took a new record's value (absent, of the wrong type) while
    //     save.json.bak holds a good value for it takes the back-up's, and that is a change;
    //   - values the record cannot keep as written (PlayerData::FromJson's and Bound's changes): the
    //     file's text is copied to "save.json.original-YYYYMMDD-HHMMSS" first, and the
    //     repaired record is written at the end of the frame (not at all while the copy
    //     cannot be made: the file then stays as it is until a later load);
    //   - a file that is not a record (not a JSON object, not a regular file, larger than
    //     MaxFileSize) is renamed to "save.json.corrupt-YYYYMMDD-HHMMSS" (local clock;
    //     "-1", "-2", ... added when taken), then save.json.bak is used when it can be
    //     read, else the default record PlayerData(0, 0), and that is written;
    //   - a read that fails (EIO, EACCES, EMFILE, ENOMEM, ...) ReadAttempts times is an
    //     error, not corruption: save.json is left in place and nothing is written over
    //     it. Later in the process, the record in memory (the newest) plays on. At the
    //     first load the game plays on the record in memory as a stand-in, writes nothing
    //     to save.json and the back-up, and reads the file again at the next load; the
    //     stand-in's changes are not kept, and SaveFailed() says so.
    //
    // legitReload is read as this process left it, whatever the file says: it marks a
    // reload after a level inside one process (set by OnLevelWin, OnLevelLose and
    // OnLevelReplay, cleared by OnReloadScene), and a fresh start is always a fresh start.
    static void Load();
    // Marks the record changed: it is written at the end of the frame.
    static void Save();
    // Writes the record to save.json now when it changed since the last write (durably
    // when a purchase or level end changed it). True when the file holds the record;
    // false when the write failed (Storage says why on the console) or is held back
    // after a failed read; the record is kept in memory and stays marked.
    static bool Flush();
    // The last write of a run (quit, the window closed): the record is written durably,
    // with lastLoginTime renewed, so the next start pays only the time away. Nothing is
    // written over a file that is held (a failed first read). As Flush.
    static bool FlushAtExit();
    // The end-of-frame flush. After a failed write it skips a growing number of frames
    // (1, 3, 7, ... up to 63) before trying again, so a full disk is not hammered, nor the console
    // flooded, once a frame. While a level runs every kill pays coins: a change that need
    // not reach the disk then waits until CachedWriteInterval seconds of real time have
    // passed since the last write (the first after a quiet spell goes at once), so a fight
    // is one write a second, not one a kill. A durable change and the frame before a
    // reload write at once, as do Flush and FlushAtExit.
    static constexpr double CachedWriteInterval = 1.0;
    static void FlushAtEndOfFrame(bool beforeReload = false);
    // Writes the record durably to save.json, then to save.json.bak, the copy Load falls
    // back on; called when a level ends. When the back-up held a richer record (more
    // levels played, upgrades, tutorial steps, or more coins with nothing gained), it is
    // kept as "save.json.bak.previous-YYYYMMDD-HHMMSS" and the console says what is lower.
    // A back-up that cannot be read now is left alone. True when both files hold the
    // record.
    static bool BackUp();
    // True when, since the last Reset, a write of the record failed or a change could not
    // be written (a failed start read holds writes back), even if a later one worked.
    static bool SaveFailed();
    // True while a change is marked and not yet written.
    static bool HasUnsavedChanges();
    // The record, read only. The reference stays valid for the whole process (a load or a
    // reset replaces what it holds, not the record itself); take a copy to keep a value
    // from before a change.
    static const PlayerData& SaveFile();

    // Replaces the board list (one entry per cell, nullptr = empty). Does not mark the
    // record: the caller saves next.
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
    // clock set back never moves it back); saves. lastLoginTime is when the player was last
    // in the game: it is renewed the same way by every durable write (purchases, level ends)
    // and the write at exit, so offline income pays only the time away; a scene reload
    // alone does not renew it.
    static void Login();
    // fakeLevelNumber += 1; levelNumber += 1, or GameManagerStatics::levelsResetNumber
    // when it already is at GameManagerStatics::maxLevelIndex (or past it); winCount += 1;
    // legitReload = true; saves.
    static void OnLevelWin();
    // loseCount += 1; legitReload = true; saves.
    static void OnLevelLose();
    // legitReload = true; saves: the level is played again (the penalty panel's reset), so
    // the reload that follows is not an app start that stamps a login and pays time away.
    static void OnLevelReplay();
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

    // Back to a fresh process's record, PlayerData(0, 0), with nothing marked, read or
    // failed, without writing (for tests).
    static void Reset();

private:
    struct State;
    static State& Current();
    static PlayerData& Data();
    // Marks the record changed; `durable` asks for the next write to reach the disk.
    static void Changed(bool durable);
    static void ReadSaveFile();
    // Fields `reading` lists as defaulted take the back-up's value where it holds a good one.
    static void TakeFromBackUp(PlayerData& data, PlayerData::Reading& reading);
    // lastLoginTime = now in minutes, never moved back.
    static void StampLastSeen();
    static void Recover(const std::string& problem, const std::string* bytes);
    static void UseBackUpOrDefault(std::string& message);
    static bool Write(bool backoff);
};

} // namespace Fenwold
