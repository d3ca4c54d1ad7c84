#include "game/data/PlayerData.h"
#include "game/data/Extensions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace Fenwold {
namespace {

constexpr std::int64_t Second = DateTime::TicksPerSecond;

TEST(ToUnixMinutes, CountsWholeMinutesTruncatedTowardZero) {
    struct Case {
        std::int64_t ticks;
        std::int64_t minutes;
    };
    const Case cases[] = {
        {0, 0},
        {59 * Second, 0},
        {60 * Second - 1, 0},
        {60 * Second, 1},
        {-59 * Second, 0},
        {-60 * Second, -1},
        {-61 * Second, -1},
        {1714566896 * Second, 28576114}, // 2024-05-01 12:34:56
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(Extensions::ToUnixMinutes(DateTime{c.ticks}), c.minutes);
    }
}

// The constructor's zero fields and file-read zero fields differ (meleeBought 5 vs 0):
// this is what a file with no keys reads as.
PlayerData ZeroRecord() {
    PlayerData data(0, 0);
    data.fakeLevelNumber = 0;
    data.meleeBought = 0;
    data.armyCount = 0;
    data.lastLoginTime = 0;
    return data;
}

const CreatureLookup NoLookup;

TEST(PlayerDataJson, AbsentKeysReadAsZeroAndUnknownKeysAreIgnored) {
    std::string error;
    const auto empty = PlayerData::FromJson("{}", NoLookup, error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(*empty, ZeroRecord());

    const auto some = PlayerData::FromJson(R"({"coinsCount":7,"tutorialPassed":true,"futureField":[1,2]})",
                                           NoLookup, error);
    ASSERT_TRUE(some) << error;
    PlayerData expected = ZeroRecord();
    expected.coinsCount = 7;
    expected.tutorialPassed = true;
    EXPECT_EQ(*some, expected);
}

TEST(PlayerDataJson, ReadsTheLimitsOfEachType) {
    std::string error;
    const auto data = PlayerData::FromJson(
        R"({"coinsCount":-2147483648,"winCount":2147483647,"lastLoginTime":-9223372036854775808,"companionTime":-0.5})",
        NoLookup, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->coinsCount, std::numeric_limits<int>::min());
    EXPECT_EQ(data->winCount, std::numeric_limits<int>::max());
    EXPECT_EQ(data->lastLoginTime, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(data->companionTime, -0.5f);
}

TEST(PlayerDataJson, RefusesTextThatIsNotARecordAndNamesTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"coinsCount":5)", "not valid JSON"},
        {R"({"coinsCount":5} x)", "not valid JSON"},
        {"[]", "expected a JSON object"},
        {"null", "expected a JSON object"},
        {R"({"coinsCount":"5"})", "coinsCount: expected a 32-bit integer"},
        {R"({"coinsCount":1.5})", "coinsCount: expected a 32-bit integer"},
        {R"({"coinsCount":2147483648})", "coinsCount: expected a 32-bit integer"},
        {R"({"levelNumber":-2147483649})", "levelNumber: expected a 32-bit integer"},
        {R"({"armyCount":null})", "armyCount: expected a 32-bit integer"},
        {R"({"tutorialPassed":1})", "tutorialPassed: expected true or false"},
        {R"({"lastLoginTime":18446744073709551615})", "lastLoginTime: expected a 64-bit integer"},
        {R"({"lastLoginTime":"now"})", "lastLoginTime: expected a 64-bit integer"},
        {R"({"companionTime":"1"})", "companionTime: expected a number"},
        {R"({"companionTime":1e300})", "companionTime: expected a number"},
        {R"({"playerArmy":null})", "playerArmy: expected an array"},
        {R"({"playerArmy":{"0":"knight"}})", "playerArmy: expected an array"},
        {R"({"playerArmy":["knight",null,3]})", "playerArmy[2]: expected a creature id string or null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(c.text, NoLookup, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(PlayerDataJson, RoundTripsEveryFieldThroughTheLookup) {
    CreatureData knight;
    knight.creatureID = "knight";
    CreatureData odd;
    odd.creatureID = "odd \"one\"\\\n\x01 é";
    const std::array<const CreatureData*, 2> kinds = {&knight, &odd};
    const CreatureLookup lookup = [&](std::string_view id) -> const CreatureData* {
        for (const CreatureData* kind : kinds) {
            if (kind->creatureID == id) {
                return kind;
            }
        }
        return nullptr;
    };

    PlayerData data(3, 1234);
    data.arenaCurrent = 2;
    data.stageCurrent = 1;
    data.rangedBought = 4;
    data.cortegeHealth = 6;
    data.cortegeLevel = 6;
    data.cortegePower = 7;
    data.armyLevel = 8;
    data.armyCount = 11;
    data.loseCount = 12;
    data.winCount = 13;
    data.meleePerRound = 14;
    data.rangedPerRound = 15;
    data.tutorialStarted = true;
    data.tutorialMerged = true;
    data.tutorialPurchased = true;
    data.tutorialPassed = true;
    data.legitReload = true;
    data.lastLoginTime = -5;
    data.playerArmy = {&knight, nullptr, &odd, nullptr};
    data.companionTime = 0.1f;
    data.lastUpgradeMelee = 16;
    data.lastUpgradeShooter = 17;

    const std::string json = data.ToJson();
    // Any JSON reader sees the escaped id as the same string.
    const auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["playerArmy"][2].get<std::string>(), odd.creatureID);
    EXPECT_EQ(json.find('\n'), std::string::npos);

    std::string error;
    const auto read = PlayerData::FromJson(json, lookup, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, data);
}

TEST(PlayerDataJson, ANonFiniteCompanionTimeIsWrittenAsZero) {
    PlayerData data(0, 0);
    data.companionTime = std::numeric_limits<float>::infinity();
    std::string error;
    const auto read = PlayerData::FromJson(data.ToJson(), NoLookup, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->companionTime, 0.0f);
}

} // namespace
} // namespace Fenwold
