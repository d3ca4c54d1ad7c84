#include "game/data/PlayerDataManager.h"

#include "game/core/GameManagerStatics.h"
#include "game/data/Extensions.h"
#include "game/data/SoundNames.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/storage/Storage.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Fenwold {

namespace {

int SaturatingAdd(int value, std::int64_t delta) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Increment(int& value) {
    value = SaturatingAdd(value, 1);
}

CreatureLookup& Lookup() {
    static CreatureLookup lookup;
    return lookup;
}

SaveLimits& Limits() {
    static SaveLimits limits;
    return limits;
}

// Reused between writes: one can happen every frame of a fight, so it should not allocate.
std::string& Buffer() {
    static std::string buffer;
    return buffer;
}

// "YYYYMMDD-HHMMSS" of a local date and time.
std::string StampOf(DateTime at) {
    constexpr std::int64_t secondsPerDay = 86400;
    std::int64_t seconds = at.ticks / DateTime::TicksPerSecond;
    if (at.ticks % DateTime::TicksPerSecond < 0) {
        --seconds;
    }
    std::int64_t days = seconds / secondsPerDay;
    std::int64_t inDay = seconds % secondsPerDay;
    if (inDay < 0) {
        inDay += secondsPerDay;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld%02lld%02lld-%02lld%02lld%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                  static_cast<long long>(inDay % 60));
    return text;
}

// A free "<base>-<time>" name: "-1", "-2", ... added when taken.
std::string FreeName(std::string_view base) {
    const std::string stamped = std::string(base) + "-" + StampOf(LocalClock::Now());
    std::string name = stamped;
    // Bounded: past a thousand copies of one second, the last name is reused.
    for (int n = 1; n <= 1000 && Storage::Exists(name); ++n) {
        name = stamped + "-" + std::to_string(n);
    }
    return name;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// A read that failed is tried again: a busy device, a moment without file handles or
// memory pass. Anything else (missing, not a file, too large) is an answer, not a failure.
Storage::ReadResult ReadTrying(std::string_view name) {
    using Status = Storage::ReadResult::Status;
    Storage::ReadResult result;
    for (int attempt = 1;; ++attempt) {
        result = Storage::ReadFile(name, PlayerDataManager::MaxFileSize);
        if (result.status != Status::Failed || attempt == PlayerDataManager::ReadAttempts) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
    }
}

// Why a read found no text, for the console ("save.json: not a regular file").
std::string ProblemOf(std::string_view name, const Storage::ReadResult& read) {
    using Status = Storage::ReadResult::Status;
    std::string problem = std::string(name) + ": ";
    switch (read.status) {
    case Status::Ok:
        break;
    case Status::Missing:
        return problem + "missing";
    case Status::NotAFile:
        return problem + "cannot be read: not a regular file";
    case Status::TooLarge:
        return problem + "cannot be read: larger than " + std::to_string(PlayerDataManager::MaxFileSize) +
               " bytes";
    case Status::Failed:
        return problem + "cannot be read: " + std::strerror(read.error) + " (tried " +
               std::to_string(PlayerDataManager::ReadAttempts) + " times)";
    }
    return problem;
}

// The record in the named file, or nothing with `problem` saying why.
std::optional<PlayerData> ReadRecord(std::string_view name, const CreatureLookup& lookup,
                                     Storage::ReadResult& read, std::string& problem,
                                     PlayerData::Reading* reading = nullptr) {
    read = ReadTrying(name);
    if (!read) {
        problem = ProblemOf(name, read);
        return std::nullopt;
    }
    std::string error;
    std::optional<PlayerData> data = PlayerData::FromJson(read.bytes, lookup, error, reading);
    if (!data) {
        problem = std::string(name) + ": " + error;
        return data;
    }
    PlayerData::Bound(*data, Limits(), reading);
    return data;
}

// What `next` holds less of than `kept`: the progress a back-up must not lose unseen.
// Coins go down with every purchase, which raises an upgrade, so fewer coins count only
// when nothing was gained.
std::vector<std::string> PoorerThan(const PlayerData& next, const PlayerData& kept) {
    struct Count {
        const char* name;
        int PlayerData::*field;
    };
    static constexpr Count counts[] = {
        {"fakeLevelNumber", &PlayerData::fakeLevelNumber},
        {"winCount", &PlayerData::winCount},
        {"loseCount", &PlayerData::loseCount},
        {"cortegeHealth", &PlayerData::cortegeHealth},
        {"cortegeLevel", &PlayerData::cortegeLevel},
        {"cortegePower", &PlayerData::cortegePower},
        {"armyLevel", &PlayerData::armyLevel},
        {"armyCount", &PlayerData::armyCount},
        {"meleeBought", &PlayerData::meleeBought},
        {"rangedBought", &PlayerData::rangedBought},
        {"lastUpgradeMelee", &PlayerData::lastUpgradeMelee},
        {"lastUpgradeShooter", &PlayerData::lastUpgradeShooter},
    };
    struct Flag {
        const char* name;
        bool PlayerData::*field;
    };
    static constexpr Flag flags[] = {
        {"tutorialStarted", &PlayerData::tutorialStarted},
        {"tutorialMerged", &PlayerData::tutorialMerged},
        {"tutorialPurchased", &PlayerData::tutorialPurchased},
        {"tutorialPassed", &PlayerData::tutorialPassed},
    };
    std::vector<std::string> lower;
    bool gained = false;
    for (const Count& c : counts) {
        if (next.*c.field < kept.*c.field) {
            lower.push_back(std::string(c.name) + " " + std::to_string(next.*c.field) + " < " +
                            std::to_string(kept.*c.field));
        }
        gained = gained || next.*c.field > kept.*c.field;
    }
    for (const Flag& f : flags) {
        if (kept.*f.field && !(next.*f.field)) {
            lower.push_back(std::string(f.name) + " lost");
        }
        gained = gained || (next.*f.field && !(kept.*f.field));
    }
    if (!gained && next.coinsCount < kept.coinsCount) {
        lower.push_back("coinsCount " + std::to_string(next.coinsCount) + " < " +
                        std::to_string(kept.coinsCount));
    }
    return lower;
}

} // namespace

struct PlayerDataManager::State {
    PlayerData data{0, 0};
    // A change is marked and not yet written; `durable` when it must reach the disk.
    bool changed = false;
    bool durable = false;
    // The record is the player's own: read from the file, recovered, or written. Until
    // then, a missing save.json is a first start (or a lost write) and the back-up wins.
    bool owned = false;
    // save.json could not be read at the first load: nothing may be written over it.
    bool held = false;
    bool failed = false;
    // A level's end (or a replay) in this process marked the next boot as the reload
    // after it; the boot's OnReloadScene clears it.
    bool reloadMarked = false;
    // The streak of failed end-of-frame writes, and the frames left before the next try.
    int failures = 0;
    int wait = 0;
    // Real time of the last write of save.json.
    double lastWrite = -CachedWriteInterval;
};

PlayerDataManager::State& PlayerDataManager::Current() {
    static State state;
    return state;
}

PlayerData& PlayerDataManager::Data() {
    return Current().data;
}

void PlayerDataManager::SetCreatureLookup(CreatureLookup lookup) {
    Lookup() = std::move(lookup);
}

void PlayerDataManager::SetLimits(SaveLimits limits) {
    Limits() = std::move(limits);
}

void PlayerDataManager::Changed(bool durable) {
    State& state = Current();
    state.changed = true;
    state.durable = state.durable || durable;
}

void PlayerDataManager::Load() {
    ReadSaveFile();
    // legitReload only means "this boot is a reload after a level, inside one process": a
    // mark left on disk by a process that was killed or quit on an end screen is not one.
    Data().legitReload = Current().reloadMarked;
}

void PlayerDataManager::ReadSaveFile() {
    using Status = Storage::ReadResult::Status;
    State& state = Current();
    // A change to a record that was never read nor written is a stand-in's: the file wins.
    if (state.changed && state.owned && !state.held && !Flush()) {
        Console::Warning(
            std::string(FileName) +
            ": the record has changes that could not be written; kept it and did not read the file");
        return;
    }
    const Storage::ReadResult read = ReadTrying(FileName);
    switch (read.status) {
    case Status::Ok:
        break;
    case Status::Missing:
        if (!state.owned) {
            std::string message;
            UseBackUpOrDefault(message);
            if (!message.empty()) {
                Console::Warning(std::string(FileName) + " is missing; " + message);
            }
            state.owned = true;
        }
        // At a first start, the record chosen; later, one removed under a running game:
        // the record in memory is the newest there is. With no file, nothing is held.
        state.held = false;
        Changed(false);
        Flush();
        return;
    case Status::NotAFile:
    case Status::TooLarge:
        Recover(ProblemOf(FileName, read), nullptr);
        return;
    case Status::Failed:
        if (state.owned) {
            Console::Error(ProblemOf(FileName, read) +
                           "; left in place; the game plays on with the record in memory");
        } else {
            Console::Error(
                ProblemOf(FileName, read) +
                "; left in place and not written over; the game plays on a stand-in record that is not "
                "saved, and reads the file again at the next load");
            state.held = true;
        }
        return;
    }

    std::string error;
    PlayerData::Reading reading;
    std::optional<PlayerData> data = PlayerData::FromJson(read.bytes, Lookup(), error, &reading);
    if (!data) {
        Recover(std::string(FileName) + ": " + error, &read.bytes);
        return;
    }
    PlayerData::Bound(*data, Limits(), &reading);
    if (!reading.defaulted.empty()) {
        TakeFromBackUp(*data, reading);
    }
    if (state.held && state.changed) {
        Console::Warning(std::string(FileName) +
                         ": read at last; it replaces the stand-in record played since the start");
    }
    state.data = std::move(*data);
    state.owned = true;
    state.held = false;
    state.changed = false;
    if (!reading.absent.empty()) {
        Console::Log(std::string(FileName) + ": no " + Joined(reading.absent, ", ") +
                     "; read as a new record's values");
    }
    if (!reading.changes.empty()) {
        // The file is rewritten with the repaired record: keep what it said first.
        const std::string aside = FreeName(std::string(FileName) + ".original");
        const bool kept = Storage::Write(aside, read.bytes);
        Console::Warning(std::string(FileName) + ": read with " + std::to_string(reading.changes.size()) +
                         (reading.changes.size() == 1 ? " change" : " changes") +
                         (kept ? "; the file as it was is kept as " + aside
                               : "; the file as it was could not be kept aside, so it is not written over"));
        for (const std::string& change : reading.changes) {
            Console::Warning(std::string(FileName) + ": " + change);
        }
        // Without its copy, the file must stay as it is until a later load can make one.
        state.held = !kept;
        Changed(false);
    }
}

namespace {
bool Mentions(const std::vector<std::string>& lines, const std::string& field) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line == field || line.rfind(field + ":", 0) == 0;
    });
}
} // namespace

void PlayerDataManager::TakeFromBackUp(PlayerData& data, PlayerData::Reading& reading) {
    Storage::ReadResult read;
    std::string problem;
    PlayerData::Reading backUpReading;
    const std::optional<PlayerData> backUp = ReadRecord(BackUpName, Lookup(), read, problem, &backUpReading);
    if (!backUp) {
        return;
    }
    for (const std::string& field : reading.defaulted) {
        // Only a value the back-up holds as written: one it had to repair is no better.
        if (Mentions(backUpReading.defaulted, field) || Mentions(backUpReading.changes, field) ||
            !PlayerData::CopyField(field, *backUp, data)) {
            continue;
        }
        reading.changes.push_back(field + ": taken from " + std::string(BackUpName) +
                                  ", which holds a good value, in place of a new record's");
        reading.absent.erase(std::remove(reading.absent.begin(), reading.absent.end(), field),
                             reading.absent.end());
    }
}

void PlayerDataManager::UseBackUpOrDefault(std::string& message) {
    Storage::ReadResult read;
    std::string problem;
    std::optional<PlayerData> backUp = ReadRecord(BackUpName, Lookup(), read, problem);
    if (backUp) {
        Data() = std::move(*backUp);
        message += "restored the record from " + std::string(BackUpName);
        return;
    }
    if (read.status == Storage::ReadResult::Status::Missing) {
        // A first start: nothing to say when there is no save at all.
        if (!message.empty()) {
            message += std::string(BackUpName) + " is missing; started from the default record";
            Data() = PlayerData(0, 0);
        }
        return;
    }
    message += problem + "; started from the default record";
    Data() = PlayerData(0, 0);
}

void PlayerDataManager::Recover(const std::string& problem, const std::string* bytes) {
    State& state = Current();
    // Keep the bad file for a person to look at; never write over it.
    const std::string aside = FreeName(std::string(FileName) + ".corrupt");
    std::string message = problem + "; ";
    if (Storage::Rename(FileName, aside)) {
        message += "kept as " + aside + "; ";
    } else if (bytes && Storage::Write(aside, *bytes)) {
        message += "copied to " + aside + "; ";
    } else {
        message += "could not be kept aside, so it is left in place and not written over; ";
        state.held = true;
    }
    UseBackUpOrDefault(message);
    Console::Warning(message);
    if (!state.held) {
        state.owned = true;
        Changed(false);
        Flush();
    }
}

bool PlayerDataManager::Write(bool backoff) {
    State& state = Current();
    if (!state.changed) {
        return true;
    }
    if (state.held) {
        state.failed = true;
        return false;
    }
    if (backoff && state.wait > 0) {
        --state.wait;
        return false;
    }
    const bool durable = state.durable;
    if (durable) {
        StampLastSeen();
    }
    std::string& buffer = Buffer();
    state.data.WriteJson(buffer);
    if (!Storage::Write(FileName, buffer,
                        durable ? Storage::Durability::Durable : Storage::Durability::Cached)) {
        state.failed = true;
        state.failures = std::min(state.failures + 1, 6);
        state.wait = (1 << state.failures) - 1;
        return false;
    }
    if (state.failures > 0) {
        Console::Log(std::string(FileName) + ": written again");
    }
    state.changed = false;
    state.durable = false;
    state.owned = true;
    state.failures = 0;
    state.wait = 0;
    state.lastWrite = Time::unscaledTime();
    return true;
}

void PlayerDataManager::Save() {
    Changed(false);
}

bool PlayerDataManager::Flush() {
    return Write(false);
}

void PlayerDataManager::FlushAtEndOfFrame(bool beforeReload) {
    const State& state = Current();
    // A clock put back (a process reset) counts as the interval gone.
    const double since = Time::unscaledTime() - state.lastWrite;
    if (state.changed && !state.durable && !beforeReload && GameManagerStatics::ArenaInPlay() &&
        since >= 0.0 && since < CachedWriteInterval) {
        return;
    }
    Write(true);
}

bool PlayerDataManager::BackUp() {
    State& state = Current();
    Changed(true);
    const bool saved = Flush();
    if (state.held) {
        return false;
    }
    Storage::ReadResult read;
    std::string problem;
    const std::optional<PlayerData> kept = ReadRecord(BackUpName, Lookup(), read, problem);
    if (read.status == Storage::ReadResult::Status::Failed) {
        // It may hold the only good copy: replace it only once it can be read.
        Console::Error(problem + "; left as it is");
        state.failed = true;
        return false;
    }
    if (kept) {
        const std::vector<std::string> lower = PoorerThan(state.data, *kept);
        if (!lower.empty()) {
            const std::string aside = FreeName(std::string(BackUpName) + ".previous");
            const bool moved = Storage::Rename(BackUpName, aside);
            Console::Warning(std::string(BackUpName) + " is replaced by a poorer record (" +
                             Joined(lower, ", ") +
                             (moved ? "); the previous one is kept as " + aside
                                    : "); the previous one could not be kept"));
        }
    } else if (read.status != Storage::ReadResult::Status::Missing) {
        const std::string aside = FreeName(std::string(BackUpName) + ".corrupt");
        if (Storage::Rename(BackUpName, aside)) {
            Console::Warning(problem + "; kept as " + aside);
        }
    }
    std::string& buffer = Buffer();
    state.data.WriteJson(buffer);
    if (!Storage::Write(BackUpName, buffer, Storage::Durability::Durable)) {
        state.failed = true;
        return false;
    }
    return saved;
}

bool PlayerDataManager::SaveFailed() {
    return Current().failed;
}

bool PlayerDataManager::HasUnsavedChanges() {
    return Current().changed;
}

const PlayerData& PlayerDataManager::SaveFile() {
    return Data();
}

void PlayerDataManager::SetPlayerArmy(std::vector<const CreatureData*> army) {
    Data().playerArmy = std::move(army);
}

bool PlayerDataManager::CanSpendCoins(int count) {
    return Data().coinsCount >= count;
}

void PlayerDataManager::SpendCoins(int count) {
    if (count <= 0) {
        return;
    }
    Data().coinsCount = SaturatingAdd(Data().coinsCount, -static_cast<std::int64_t>(count));
    Sound::Play(SoundNames::Purchase);
    // Coins are spent on purchases, which must survive a power loss.
    Changed(true);
}

void PlayerDataManager::AddCoins(int count) {
    if (count <= 0) {
        return;
    }
    Data().coinsCount = SaturatingAdd(Data().coinsCount, count);
    Save();
    CoinsAdded.Invoke();
}

void PlayerDataManager::OnReloadScene() {
    PlayerData& data = Data();
    data.legitReload = false;
    Current().reloadMarked = false;
    data.meleePerRound = 0;
    data.rangedPerRound = 0;
    Save();
}

void PlayerDataManager::StampLastSeen() {
    // The stamp never moves back: a clock set back and then forward again would otherwise
    // pay the same time away once more at every start.
    Data().lastLoginTime = std::max(Data().lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
}

void PlayerDataManager::Login() {
    StampLastSeen();
    Save();
}

bool PlayerDataManager::FlushAtExit() {
    if (Current().owned && !Current().held) {
        Changed(true);
    }
    return Flush();
}

void PlayerDataManager::OnLevelWin() {
    PlayerData& data = Data();
    Increment(data.fakeLevelNumber);
    // maxLevelIndex < levelNumber + 1, written so that it cannot overflow.
    if (GameManagerStatics::maxLevelIndex <= data.levelNumber) {
        data.levelNumber = GameManagerStatics::levelsResetNumber;
    } else {
        data.levelNumber += 1;
    }
    Increment(data.winCount);
    data.legitReload = true;
    Current().reloadMarked = true;
    // A level end must survive a power loss.
    Changed(true);
}

void PlayerDataManager::OnLevelLose() {
    Increment(Data().loseCount);
    Data().legitReload = true;
    Current().reloadMarked = true;
    Changed(true);
}

void PlayerDataManager::OnLevelReplay() {
    Data().legitReload = true;
    Current().reloadMarked = true;
    Changed(true);
}

void PlayerDataManager::NextArena() {
    Increment(Data().arenaCurrent);
    Changed(true);
}

void PlayerDataManager::NextStage() {
    Increment(Data().stageCurrent);
    Changed(true);
}

void PlayerDataManager::ZeroArena() {
    Data().arenaCurrent = 0;
    Changed(true);
}

void PlayerDataManager::ZeroStage() {
    Data().stageCurrent = 0;
    Changed(true);
}

void PlayerDataManager::UpgradeArmyCount() {
    constexpr int fewest = 5;
    constexpr int most = 22;
    Data().armyCount = std::clamp(SaturatingAdd(Data().armyCount, 3), fewest, most);
    Changed(true);
}

void PlayerDataManager::OnUpgradeCortegeHealth() {
    Increment(Data().cortegeHealth);
    Changed(true);
}

void PlayerDataManager::OnUpgradeCortege() {
    Increment(Data().cortegeLevel);
    Changed(true);
}

void PlayerDataManager::OnUpgradeCortegePower() {
    Increment(Data().cortegePower);
    Changed(true);
}

void PlayerDataManager::OnUpArmyLevel() {
    Increment(Data().armyLevel);
    Changed(true);
}

void PlayerDataManager::OnBuyMelee() {
    Increment(Data().meleeBought);
    Increment(Data().meleePerRound);
    Changed(true);
}

void PlayerDataManager::OnBuyRanged() {
    Increment(Data().rangedBought);
    Increment(Data().rangedPerRound);
    Changed(true);
}

void PlayerDataManager::OnTutorialShown() {
    Data().tutorialStarted = true;
    Save();
}

void PlayerDataManager::OnTutorialPassed() {
    Data().tutorialPassed = true;
    Save();
}

void PlayerDataManager::TutorialMerged() {
    Data().tutorialMerged = true;
    Save();
}

void PlayerDataManager::TutorialPurchased() {
    Data().tutorialPurchased = true;
    Save();
}

bool PlayerDataManager::OnUpgradeMellee(int tier) {
    if (tier <= Data().lastUpgradeMelee) {
        return false;
    }
    Data().lastUpgradeMelee = tier;
    Save();
    return true;
}

bool PlayerDataManager::OnUpgradeShooter(int tier) {
    if (tier <= Data().lastUpgradeShooter) {
        return false;
    }
    Data().lastUpgradeShooter = tier;
    Save();
    return true;
}

void PlayerDataManager::CompanionSaveRemainingTime(float remainingTime) {
    Data().companionTime = remainingTime;
    Save();
}

void PlayerDataManager::Reset() {
    Current() = State{};
}

} // namespace Fenwold
