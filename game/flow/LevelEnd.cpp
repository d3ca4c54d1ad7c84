/*
 * Keeps the one result of the current level and turns it into changes of the save record. Decide
 * fills it from the statistics, applies it and pays the base income; PayReward later adds what a
 * multiplied reward still lacks. Both share the paid amount, which keeps the same coins from being
 * paid twice. Reset has to run before the next level, otherwise Decide returns the old result and
 * applies nothing.
 */
#include "game/flow/LevelEnd.h"

#include "game/arena/Arena.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/StageOrder.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"

#include <cstdint>

namespace Fenwold {

namespace {

struct Ending {
    LevelResult result;
    // What has been paid of the level's reward.
    int paid = 0;
};

Ending& Current() {
    static Ending ending;
    return ending;
}

} // namespace

const char* ToString(LevelVerdict verdict) {
    switch (verdict) {
    case LevelVerdict::None:
        return "none";
    case LevelVerdict::Win:
        return "win";
    case LevelVerdict::ShortWin:
        return "win-short";
    case LevelVerdict::Lose:
        return "lose";
    }
    return "none";
}

const LevelResult& LevelEnd::Decide(GameResult gameResult, const ManagerContainer& container) {
    Ending& ending = Current();
    if (ending.result.Decided() || (gameResult != GameResult::Win && gameResult != GameResult::Lose)) {
        return ending.result;
    }
    LevelResult result;
    // Stands only in a scene without statistics; otherwise the measured value replaces it below.
    result.percentComplete = 100.0f;
    LevelStatistics* statistics = container.LevelStatistics();
    if (statistics) {
        // From here on a late shell, a tap or a death counts for nothing.
        statistics->Freeze();
        result.enemiesKilled = statistics->EnemiesKilled();
        result.slavesFreedom = statistics->SlavesFreedom();
        result.slavesMinimumToSave = statistics->SlavesMinimumToSave();
        result.towersDestroyed = statistics->TowersDestroyed();
        result.percentComplete = statistics->GetPercentComplete();
    }
    if (gameResult == GameResult::Lose) {
        result.verdict = LevelVerdict::Lose;
        result.income = GameManagerStatics::loseIncome;
    } else if (!statistics || statistics->SlavesMinimumSaved()) {
        result.verdict = LevelVerdict::Win;
        result.income = GameManagerStatics::winIncome;
    } else {
        // Income keeps its default of 0, so AddCoins gets 0 below and a later multiplier still
        // yields 0.
        result.verdict = LevelVerdict::ShortWin;
    }
    // Stored before the record is touched, so a call to Result or Decide during the steps below
    // already meets the final verdict.
    ending.result = result;

    // One transaction: every change below marks the record, and BackUp writes it once,
    // durably, then copies it to the back-up.
    switch (result.verdict) {
    case LevelVerdict::Win:
        ApplyProgressRule(container);
        PlayerDataManager::OnLevelWin();
        PlayerDataManager::OnTutorialPassed();
        break;
    case LevelVerdict::ShortWin:
        PlayerDataManager::OnTutorialPassed();
        PlayerDataManager::OnLevelReplay();
        break;
    case LevelVerdict::Lose:
        PlayerDataManager::OnLevelLose();
        break;
    case LevelVerdict::None:
        break;
    }
    PlayerDataManager::AddCoins(result.income);
    // A negative income counts as nothing paid, which also makes the reward figure 0.
    ending.paid = result.income > 0 ? result.income : 0;
    GameManagerStatics::reward = ending.paid;
    PlayerDataManager::BackUp();
    return ending.result;
}

void LevelEnd::ApplyProgressRule(const ManagerContainer& container) {
    const Arena* arena = container.Arena();
    if (!arena) {
        return;
    }
    // Every authored stage in turn, whatever the arenas' lengths (StageOrder); the army grows
    // each time the walk moves on to the next stage index.
    const PlayerData data = PlayerDataManager::SaveFile();
    const StagePlace from{data.arenaCurrent, data.stageCurrent};
    const StagePlace to = StageOrder(arena->StageCounts()).Next(from);
    StageOrder::Store(from, to);
    // Only a higher stage index grows the army: going from stage 1 to stage 2 does, while stage 1
    // of another arena or a return to stage 0 does not.
    if (to.stage > from.stage) {
        PlayerDataManager::UpgradeArmyCount();
    }
}

const LevelResult& LevelEnd::Result() {
    return Current().result;
}

// Pays the difference between the whole reward and what has been paid. With an income of 100
// already paid and a multiplier of 3, whole is 300, so 200 is added and paid becomes 300; a second
// such call finds nothing left. A multiplier of 0 or less leaves the income as it is. The product
// is formed in 64 bits so that the clamp sees its true value.
void LevelEnd::PayReward(int multiplier) {
    Ending& ending = Current();
    const int income = ending.result.income;
    const int whole =
        multiplier > 0 ? Extensions::ClampToInt(std::int64_t(income) * std::int64_t(multiplier)) : income;
    GameManagerStatics::reward = whole;
    if (whole > ending.paid) {
        PlayerDataManager::AddCoins(whole - ending.paid);
        ending.paid = whole;
    }
}

void LevelEnd::Reset() {
    Current() = Ending{};
}

} // namespace Fenwold
