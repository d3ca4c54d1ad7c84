#include "game/data/PlayerDataManager.h"

#include "game/data/Extensions.h"
#include "game/flow/GameManagerStatics.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/storage/Storage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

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

// Reused between saves: a save happens on every hit, so it should not allocate.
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

// A free "save.json.corrupt-<time>" name.
std::string CorruptName() {
    const std::string base =
        std::string(PlayerDataManager::FileName) + ".corrupt-" + StampOf(LocalClock::Now());
    std::string name = base;
    for (int n = 1; Storage::Exists(name); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// The record in the named file, or nothing with `problem` saying why.
std::optional<PlayerData> ReadRecord(std::string_view name, std::string& problem) {
    const std::optional<std::string> text = Storage::Read(name);
    if (!text) {
        problem = std::string(name) + ": cannot be read";
        return std::nullopt;
    }
    std::string error;
    std::optional<PlayerData> data = PlayerData::FromJson(*text, Lookup(), error);
    if (!data) {
        problem = std::string(name) + ": " + error;
    }
    return data;
}

} // namespace

PlayerData& PlayerDataManager::Data() {
    static PlayerData data(0, 0);
    return data;
}

void PlayerDataManager::SetCreatureLookup(CreatureLookup lookup) {
    Lookup() = std::move(lookup);
}

void PlayerDataManager::Load() {
    if (!Storage::Exists(FileName)) {
        Save();
        return;
    }
    std::string problem;
    std::optional<PlayerData> data = ReadRecord(FileName, problem);
    if (!data) {
        Recover(problem);
        return;
    }
    Data() = std::move(*data);
}

void PlayerDataManager::Recover(const std::string& problem) {
    // Keep the bad file for a person to look at; never write over it.
    const std::string aside = CorruptName();
    std::string message = problem + "; ";
    if (Storage::Rename(FileName, aside)) {
        message += "kept as " + aside + "; ";
    } else {
        message += "could not be moved to " + aside + " and will be replaced; ";
    }
    std::optional<PlayerData> backUp;
    if (Storage::Exists(BackUpName)) {
        std::string backUpProblem;
        backUp = ReadRecord(BackUpName, backUpProblem);
        if (!backUp) {
            message += backUpProblem + "; ";
        }
    } else {
        message += std::string(BackUpName) + " is missing; ";
    }
    if (backUp) {
        Data() = std::move(*backUp);
        message += "restored the record from " + std::string(BackUpName);
    } else {
        Data() = PlayerData(0, 0);
        message += "started from the default record";
    }
    Console::Warning(message);
    Save();
}

bool PlayerDataManager::Save() {
    std::string& buffer = Buffer();
    Data().WriteJson(buffer);
    return Storage::Write(FileName, buffer);
}

bool PlayerDataManager::BackUp() {
    std::string& buffer = Buffer();
    Data().WriteJson(buffer);
    return Storage::Write(BackUpName, buffer);
}

PlayerData PlayerDataManager::SaveFile() {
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
    Save();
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
    data.meleePerRound = 0;
    data.rangedPerRound = 0;
    Save();
}

void PlayerDataManager::Login() {
    // The stamp never moves back: a clock set back and then forward again would otherwise
    // pay the same time away once more at every start.
    Data().lastLoginTime = std::max(Data().lastLoginTime, Extensions::ToUnixMinutes(LocalClock::Now()));
    Save();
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
    Save();
}

void PlayerDataManager::OnLevelLose() {
    Increment(Data().loseCount);
    Data().legitReload = true;
    Save();
}

void PlayerDataManager::NextArena() {
    Increment(Data().arenaCurrent);
    Save();
}

void PlayerDataManager::NextStage() {
    Increment(Data().stageCurrent);
    Save();
}

void PlayerDataManager::ZeroArena() {
    Data().arenaCurrent = 0;
    Save();
}

void PlayerDataManager::ZeroStage() {
    Data().stageCurrent = 0;
    Save();
}

void PlayerDataManager::UpgradeArmyCount() {
    constexpr int fewest = 5;
    constexpr int most = 22;
    Data().armyCount = std::clamp(SaturatingAdd(Data().armyCount, 3), fewest, most);
    Save();
}

void PlayerDataManager::OnUpgradeCortegeHealth() {
    Increment(Data().cortegeHealth);
    Save();
}

void PlayerDataManager::OnUpgradeCortege() {
    Increment(Data().cortegeLevel);
    Save();
}

void PlayerDataManager::OnUpgradeCortegePower() {
    Increment(Data().cortegePower);
    Save();
}

void PlayerDataManager::OnUpArmyLevel() {
    Increment(Data().armyLevel);
    Save();
}

void PlayerDataManager::OnBuyMelee() {
    Increment(Data().meleeBought);
    Increment(Data().meleePerRound);
    Save();
}

void PlayerDataManager::OnBuyRanged() {
    Increment(Data().rangedBought);
    Increment(Data().rangedPerRound);
    Save();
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
    Data() = PlayerData(0, 0);
}

} // namespace Fenwold
