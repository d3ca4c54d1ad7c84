/*
 * Checks how a player's saved record is read from JSON text, repaired, clamped to the game's
 * ranges and written back. FromJson refuses text that is no JSON object; within an object it
 * repairs odd values field by field and names each repair in a Reading. Bound is a separate, later
 * step that needs limits supplied by the game. The tests mostly build an expected record from a
 * new one, change the fields concerned and compare whole records, so damage to a neighbouring
 * field shows too. New records take their login stamp from the clock, so tests that compare
 * against one pin it first.
 */
#include "game/data/PlayerData.h"
#include "game/data/Extensions.h"
#include "platform/device/LocalClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

constexpr std::int64_t Second = DateTime::TicksPerSecond;

// Truncation shows below zero: -59 s gives 0 and -61 s gives -1, where rounding down would give -1
// and -2. One tick short of 60 s still counts as 0. The dated case is 28576114 whole minutes with
// 56 s left over.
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

// Holds no function at all, so an id in playerArmy finds no kind; the "knighu" row of the repair
// table relies on this.
const CreatureLookup NoLookup;

// A pinned clock, so that a new record's login stamp is the same in every one made.
class PlayerDataRead : public ::testing::Test {
protected:
    // In whole minutes this instant is 28576114, the default that the message for a login stamp
    // given as text spells out. Changing the pinned time means changing that row too.
    void SetUp() override { LocalClock::Pin(DateTime{1714566896 * Second}); }
    void TearDown() override { LocalClock::Unpin(); }

    // Reads text that is expected to be accepted. A refusal is recorded as a failure with its
    // error, and the caller then gets a -1, -1 record, so its own comparisons still run instead of
    // touching an empty optional.
    static PlayerData Read(std::string_view text, PlayerData::Reading& reading,
                           const CreatureLookup& lookup = NoLookup) {
        std::string error;
        const auto read = PlayerData::FromJson(text, lookup, error, &reading);
        EXPECT_TRUE(read) << error;
        return read.value_or(PlayerData(-1, -1));
    }
};

TEST_F(PlayerDataRead, AbsentKeysTakeANewRecordsValuesAndUnknownKeysAreDroppedAndNamed) {
    PlayerData::Reading reading;
    // An empty file is a new player's: army of five, "LEVEL 1".
    EXPECT_EQ(Read("{}", reading), PlayerData(0, 0));
    EXPECT_TRUE(reading.changes.empty());
    // With no keys in the text, each field the reader knows is listed as absent. A field added to
    // the record raises this count and the 24 further down.
    EXPECT_EQ(reading.absent.size(), 26u);
    EXPECT_EQ(reading.absent.front(), "levelNumber");

    // Starts from an empty reading, so the counts below belong to the second text alone.
    reading = {};
    const PlayerData some =
        Read(R"({"coinsCount":7,"tutorialPassed":true,"futureField":[1,2],"coinsCounu":4500})", reading);
    PlayerData expected(0, 0);
    expected.coinsCount = 7;
    expected.tutorialPassed = true;
    EXPECT_EQ(some, expected);
    // A key with one flipped bit is not taken for another, nor lost without a word.
    EXPECT_EQ(reading.changes, (std::vector<std::string>{
                                   R"("coinsCounu": not a field of the record; dropped 4500)",
                                   R"("futureField": not a field of the record; dropped [1,2])",
                               }));
    // 26 less the two keys that were recognised, coinsCount and tutorialPassed. The misspelt key
    // does not count as present.
    EXPECT_EQ(reading.absent.size(), 24u);
}

// The limits themselves must be read as they are; one step outside, as with -2147483649 in the
// repair table, a value is clamped. The call also shows that the reading may be left out.
TEST(PlayerDataJson, ReadsTheLimitsOfEachType) {
    std::string error;
    const auto data = PlayerData::FromJson(
        R"({"coinsCount":-2147483648,"winCount":2147483647,"lastLoginTime":-9223372036854775808,"companionTime":-0.5})",
        NoLookup, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->coinsCount, std::numeric_limits<int>::min());
    EXPECT_EQ(data->winCount, std::numeric_limits<int>::max());
    EXPECT_EQ(data->lastLoginTime, std::numeric_limits<std::int64_t>::min());
    // An exact comparison is sound because -0.5 has an exact binary form.
    EXPECT_EQ(data->companionTime, -0.5f);
}

// A single flipped bit anywhere in a record never changes what the file said unnoticed:
// either the record holds exactly what the text says, or the read names a change (and the
// manager keeps the text aside), or the text is no record (kept aside as corrupt). Before
// field-by-field reading, a flipped letter in a key silently zeroed that field.
TEST_F(PlayerDataRead, NoSingleBitFlipChangesAValueUnnoticed) {
    // The records hold plain pointers to these two kinds, so the kinds must outlive every record
    // read in the loop.
    CreatureData militia;
    militia.creatureID = "Militia";
    CreatureData swordsman;
    swordsman.creatureID = "Swordsman";
    // Knows the two ids exactly as spelled. A flip inside an id therefore finds no kind, which the
    // reader has to report as a change.
    const CreatureLookup lookup = [&](std::string_view id) -> const CreatureData* {
        return id == militia.creatureID ? &militia : (id == swordsman.creatureID ? &swordsman : nullptr);
    };
    PlayerData saved(5, 4500);
    saved.winCount = 5;
    saved.tutorialPassed = true;
    saved.companionTime = 27.25f;
    // The gap puts a null between two ids, so flips hit both kinds of cell.
    saved.playerArmy = {&militia, nullptr, &swordsman};
    const std::string text = saved.ToJson();
    int noticed = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = text;
            // The exclusive or toggles one bit of a fresh copy, so flips never add up. For
            // example, bit 0 turns the digit 5 into 4, which is a valid other number, while bit 7
            // makes a byte that is not valid UTF-8 among ASCII neighbours.
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            std::string error;
            PlayerData::Reading reading;
            const auto read = PlayerData::FromJson(flipped, lookup, error, &reading);
            // Both loud outcomes count as noticed: the text was refused, or it was read with a
            // named change.
            if (!read || !reading.changes.empty()) {
                ++noticed;
                continue;
            }
            // A silent read must say just what the flipped text says. Comparing parsed objects
            // ignores spacing and key order but still catches a lost key or a differing value.
            ASSERT_EQ(nlohmann::json::parse(read->ToJson()), nlohmann::json::parse(flipped))
                << "byte " << byte << " bit " << bit << ": " << flipped;
        }
    }
    // Most flips break the text or a name; a flipped digit is simply another number.
    EXPECT_GT(noticed, static_cast<int>(text.size() * 8 / 2));
}

// Broken syntax, trailing text and bad UTF-8 count as invalid JSON, while a well-formed array,
// null or number gets the other error. 1e400 belongs to the second group: a number too large for a
// double is still a number, not a syntax error.
TEST(PlayerDataJson, RefusesOnlyTextThatIsNotAJsonObject) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"coinsCount":5)", "not valid JSON"},
        {R"({"coinsCount":5} x)", "not valid JSON"},
        {"{\"playerArmy\":[\"\xff\"]}", "not valid JSON"},
        {"[]", "expected a JSON object"},
        {"null", "expected a JSON object"},
        {"1e400", "expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(c.text, NoLookup, error));
        // Looks for the phrase anywhere in the error, so the parser's details around it may vary.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// One odd value in a file: that field alone is repaired, every other field is read, and
// the reading names the change.
struct Repair {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Must start with a brace directly followed by a key, because the test inserts two more fields
    // after the first character. It must not use winCount or tutorialMerged, which those fields
    // take.
    const char* text;
    // The repaired record against a new one.
    void (*expect)(PlayerData&);
    // The complete message, compared exactly, or nullptr when the value is accepted without a
    // report.
    const char* change;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Repair. Without it a failure would print the struct's raw bytes.
void PrintTo(const Repair& repair, std::ostream* out) {
    *out << repair.text;
}

// Uses WithParamInterface rather than TestWithParam, since the fixture already derives from Test
// and a second Test base would clash.
class PlayerDataRepair : public PlayerDataRead, public ::testing::WithParamInterface<Repair> {};

TEST_P(PlayerDataRepair, KeepsEveryOtherFieldAndNamesTheChange) {
    const Repair& c = GetParam();
    // The odd value sits among good ones, which must all survive it.
    std::string text = c.text;
    // A row of {"coinsCount":3000000000} becomes
    // {"winCount":9,"tutorialMerged":true,"coinsCount":3000000000}.
    text.insert(1, R"("winCount":9,"tutorialMerged":true,)");
    PlayerData::Reading reading;
    const PlayerData read = Read(text, reading);
    PlayerData expected(0, 0);
    expected.winCount = 9;
    expected.tutorialMerged = true;
    // A row whose function does nothing says that the odd field falls back to a new record's
    // value.
    c.expect(expected);
    EXPECT_EQ(read, expected);
    // Stops the test on a wrong count, so that changes[0] below exists when it is read.
    ASSERT_EQ(reading.changes.size(), c.change ? 1u : 0u);
    if (c.change) {
        EXPECT_EQ(reading.changes[0], c.change);
    }
}

// A wrong type takes the default, a number out of range goes to the nearest limit, and a fraction
// is cut toward zero, so -12.75 gives -12. A number past the doubles is first taken as the largest
// double, which is why -1e400 appears as -1.797...e+308 in its message before clamping to the int
// minimum. The stamp 9.3e18 lies just past the int64 maximum of about 9.223e18. The minimum is
// written -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerDataRepair,
    ::testing::Values(
        Repair{"TooManyCoinsClamp", R"({"coinsCount":3000000000})",
               [](PlayerData& d) { d.coinsCount = 2147483647; },
               "coinsCount: 3000000000 is out of range; read as 2147483647"},
        Repair{"TooFewClamp", R"({"levelNumber":-2147483649})",
               [](PlayerData& d) { d.levelNumber = -2147483647 - 1; },
               "levelNumber: -2147483649 is out of range; read as -2147483648"},
        Repair{"AStringTakesTheDefault", R"({"coinsCount":"500"})", [](PlayerData&) {},
               R"(coinsCount: expected a whole number, found string "500"; read as 0)"},
        Repair{"NullTakesTheDefault", R"({"armyCount":null})", [](PlayerData&) {},
               "armyCount: expected a whole number, found null null; read as 5"},
        Repair{"AWholeFloatIsTheNumber", R"({"coinsCount":1e3,"armyCount":8.0})",
               [](PlayerData& d) { d.coinsCount = 1000, d.armyCount = 8; }, nullptr},
        Repair{"AFractionIsCut", R"({"coinsCount":-12.75})", [](PlayerData& d) { d.coinsCount = -12; },
               "coinsCount: -12.75 is not a whole number; read as -12"},
        Repair{"AHugeFloatClamps", R"({"coinsCount":1e300})",
               [](PlayerData& d) { d.coinsCount = 2147483647; },
               "coinsCount: 1e+300 is out of range; read as 2147483647"},
        Repair{"PastEveryTypeIsTheLargest", R"({"coinsCount":-1e400})",
               [](PlayerData& d) { d.coinsCount = -2147483647 - 1; },
               "coinsCount: -1.7976931348623157e+308 is out of range; read as -2147483648"},
        Repair{"PastEveryTypeInAnUnknownKey", R"({"futureField":1e400})", [](PlayerData&) {},
               R"("futureField": not a field of the record; dropped 1.7976931348623157e+308)"},
        Repair{"AFlagFromANumberOtherThanZeroOrOne", R"({"tutorialPassed":2})", [](PlayerData&) {},
               "tutorialPassed: expected true or false, found number 2; read as false"},
        Repair{"TheLoginStampPastInt64", R"({"lastLoginTime":18446744073709551615})",
               [](PlayerData& d) { d.lastLoginTime = std::numeric_limits<std::int64_t>::max(); },
               "lastLoginTime: 18446744073709551615 is out of range; read as 9223372036854775807"},
        Repair{"TheLoginStampAtTheEdgeOfDoubles", R"({"lastLoginTime":9.3e18})",
               [](PlayerData& d) { d.lastLoginTime = std::numeric_limits<std::int64_t>::max(); },
               "lastLoginTime: 9.3e+18 is out of range; read as 9223372036854775807"},
        Repair{"TheLoginStampAsText", R"({"lastLoginTime":"now"})", [](PlayerData&) {},
               R"(lastLoginTime: expected a whole number, found string "now"; read as 28576114)"},
        Repair{"CompanionTimeAsText", R"({"companionTime":"1"})", [](PlayerData&) {},
               R"(companionTime: expected a number, found string "1"; read as 0.0)"},
        Repair{"CompanionTimePastFloat", R"({"companionTime":1e300})",
               [](PlayerData& d) { d.companionTime = std::numeric_limits<float>::max(); },
               "companionTime: 1e+300 is out of range; read as 3.4028234663852886e+38"},
        Repair{
            "AnArmyThatIsNotAList", R"({"playerArmy":{"0":"knight"}})", [](PlayerData&) {},
            R"(playerArmy: expected a list of creature ids, found object {"0":"knight"}; read as an empty board)"},
        Repair{"AnArmyCellOfTheWrongType", R"({"playerArmy":[null,3]})",
               [](PlayerData& d) {
                   // Two cells, as in the text: a bad cell is emptied rather than removed, so the
                   // cells after it keep their places.
                   d.playerArmy = {nullptr, nullptr};
               },
               "playerArmy[1]: expected a creature id or null, found number 3; the cell is left empty"},
        Repair{"AnUnknownCreatureKeepsItsCellEmpty", R"({"playerArmy":["knighu"]})",
               [](PlayerData& d) { d.playerArmy = {nullptr}; },
               R"(playerArmy[0]: no creature kind "knighu"; the cell is left empty)"},
        Repair{
            "ALongValueIsShortenedInTheMessage",
            R"({"coinsCount":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})", [](PlayerData&) {},
            R"(coinsCount: expected a whole number, found string "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...; read as 0)"}),
    [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });

// Writes a filled record and reads it back as equal. A field lost on the way would return with a
// new record's value, as armyCount would come back 5 instead of 11.
TEST(PlayerDataJson, RoundTripsEveryFieldThroughTheLookup) {
    CreatureData knight;
    knight.creatureID = "knight";
    CreatureData odd;
    // Holds what a JSON writer has to escape, namely a quote, a backslash, a newline and a control
    // character, plus a letter outside ASCII.
    odd.creatureID = "odd \"one\"\\\n\x01 é";
    const std::array<const CreatureData*, 2> kinds = {&knight, &odd};
    // Returns the addresses of the same objects that playerArmy points to below, so the record
    // read back can refer to the very same kinds.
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
    // A negative stamp is kept, since reading limits it to the range of its type and nothing
    // narrower.
    data.lastLoginTime = -5;
    data.playerArmy = {&knight, nullptr, &odd, nullptr};
    // 0.1 has no exact binary form, so the written text needs enough digits to give back the same
    // float.
    data.companionTime = 0.1f;
    data.lastUpgradeMelee = 16;
    data.lastUpgradeShooter = 17;

    const std::string json = data.ToJson();
    // Any JSON reader sees the escaped id as the same string.
    const auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["playerArmy"][2].get<std::string>(), odd.creatureID);
    // The record is written on one line; the newline in the odd id must appear as an escape, not
    // as itself.
    EXPECT_EQ(json.find('\n'), std::string::npos);

    std::string error;
    const auto read = PlayerData::FromJson(json, lookup, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, data);
}

// JSON has no notation for infinity, so the writer has to put an ordinary number in its place for
// the text to stay readable.
TEST(PlayerDataJson, ANonFiniteCompanionTimeIsWrittenAsZero) {
    PlayerData data(0, 0);
    data.companionTime = std::numeric_limits<float>::infinity();
    std::string error;
    const auto read = PlayerData::FromJson(data.ToJson(), NoLookup, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->companionTime, 0.0f);
}

// Every float the game can write reads back as the same float, with no change to report:
// the float maximum's shortest text is a double just above it.
TEST_F(PlayerDataRead, EveryCompanionTimeTheGameWritesReadsBackUnchanged) {
    constexpr float most = std::numeric_limits<float>::max();
    // Covers both ends of the range, the neighbour of the maximum, the smallest positive float,
    // zero and a value with no exact binary form. A plain check against the float maximum would
    // wrongly report the first two.
    for (const float time : {most, -most, 30.0f, 0.1f, std::numeric_limits<float>::denorm_min(), 0.0f,
                             std::nextafter(most, 0.0f)}) {
        SCOPED_TRACE(time);
        PlayerData data(0, 0);
        data.companionTime = time;
        PlayerData::Reading reading;
        EXPECT_EQ(Read(data.ToJson(), reading).companionTime, time);
        // front() on an empty list would be undefined, but GoogleTest evaluates the streamed
        // message only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(reading.changes.empty()) << reading.changes.front();
    }
    // Past what rounds to the maximum it is a repair.
    PlayerData::Reading reading;
    // Doubles only slightly above the maximum still round to it; 3.5e38 is well beyond that, so it
    // is clamped and reported.
    EXPECT_EQ(Read(R"({"companionTime":3.5e38})", reading).companionTime, most);
    EXPECT_EQ(reading.changes.size(), 1u);
}

// 0 and 1 are how many tools write a flag: a veteran's "tutorialPassed": 1 is passed.
TEST_F(PlayerDataRead, AFlagWrittenAsZeroOrOneReadsAsThatBoolean) {
    PlayerData::Reading reading;
    // Accepted without a change, unlike the 2 in the repair table, which is reported and read as
    // false.
    const PlayerData read = Read(R"({"tutorialPassed":1,"tutorialMerged":0,"tutorialStarted":1})", reading);
    EXPECT_TRUE(read.tutorialPassed);
    EXPECT_FALSE(read.tutorialMerged);
    EXPECT_TRUE(read.tutorialStarted);
    EXPECT_TRUE(reading.changes.empty());
}

// --- the game's own ranges ----------------------------------------------------------------

struct BoundCase {
    const char* name;
    // Spoils a record that is otherwise within the limits.
    std::function<void(PlayerData&)> damage;
    // Applied to a copy of the spoiled record, not to a new one, so it states just what Bound
    // should alter.
    std::function<void(PlayerData&)> expect;
    // The start of the one change named, or nullptr for none.
    const char* change;
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerDataBounds : public PlayerDataRead, public ::testing::WithParamInterface<BoundCase> {
protected:
    // Three melee tiers, two ranged, five levels, a board of ten cells whose last two are the
    // enemy's, a 30 s companion, and two arenas of two and one stages.
    static SaveLimits Limits() {
        SaveLimits limits;
        // Tiers count from zero, so three tiers allow armyLevel 0..2 and the two ranged ones allow
        // lastUpgradeShooter 0..1.
        limits.meleeTiers = 3;
        limits.rangedTiers = 2;
        // An index, itself allowed: level 99 comes back as 4, not 3.
        limits.lastLevelIndex = 4;
        // Ten entries set the board's size, and the eight false ones are the player's cells, which
        // gives the upper end of armyCount's 5..8.
        limits.enemySideCells = {false, false, false, false, false, false, false, false, true, true};
        limits.companionTime = 30.0f;
        // Answers nullopt when the pair may stay and otherwise the pair to use instead, so 99, 0
        // becomes 0, 0. Arena and stage are judged together because a stage's validity depends on
        // its arena.
        limits.settleStage = [](int arena, int stage) -> std::optional<std::pair<int, int>> {
            const bool authored = (arena == 0 && (stage == 0 || stage == 1)) || (arena == 1 && stage == 0);
            // The full optional type is spelled out because the two branches of the conditional
            // need a common type.
            return authored ? std::nullopt : std::optional<std::pair<int, int>>({0, 0});
        };
        return limits;
    }
};

TEST_P(PlayerDataBounds, BringsAFieldIntoTheGamesRangeAndNamesIt) {
    const BoundCase& c = GetParam();
    // One knight shared by all the cases, outliving each record that points to it.
    static CreatureData knight;
    knight.creatureID = "knight";
    PlayerData data(0, 0);
    // Ten cells match the board in Limits, with the knight on a player's cell, so the undamaged
    // record needs no change.
    data.playerArmy = {&knight, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr};
    c.damage(data);
    // Copied after the damage, so whatever Bound should leave alone is compared as it stood when
    // Bound was called.
    PlayerData expected = data;
    c.expect(expected);
    PlayerData::Reading reading;
    PlayerData::Bound(data, Limits(), &reading);
    EXPECT_EQ(data, expected);
    ASSERT_EQ(reading.changes.size(), c.change ? 1u : 0u);
    if (c.change) {
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the rest free.
        EXPECT_EQ(reading.changes[0].rfind(c.change, 0), 0u) << reading.changes[0];
    }
}

// Each damaged row must produce exactly one change. The long board is filled with knights from
// cell 10 on, leaving the enemy's cells 8 and 9 empty, so cutting 200 cells to 10 drops 190
// creatures and reports nothing else. fakeLevelNumber has 1 as its lowest value, while levelNumber
// may be 0. A bad arena is reported together with its stage as a single change.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerDataBounds,
    ::testing::Values(
        BoundCase{"AGoodRecordIsLeftAlone", [](PlayerData&) {}, [](PlayerData&) {}, nullptr},
        BoundCase{"ATierPastTheChain", [](PlayerData& d) { d.armyLevel = 2147483647; },
                  [](PlayerData& d) { d.armyLevel = 2; },
                  "armyLevel: 2147483647 is outside the game's range 0..2"},
        BoundCase{"AReachedRangedTierPastTheChain", [](PlayerData& d) { d.lastUpgradeShooter = 5; },
                  [](PlayerData& d) { d.lastUpgradeShooter = 1; }, "lastUpgradeShooter: 5"},
        BoundCase{"TheLowestLevelNumber", [](PlayerData& d) { d.fakeLevelNumber = -2147483647 - 1; },
                  [](PlayerData& d) { d.fakeLevelNumber = 1; }, "fakeLevelNumber: -2147483648"},
        BoundCase{"ALevelPastTheList", [](PlayerData& d) { d.levelNumber = 99; },
                  [](PlayerData& d) { d.levelNumber = 4; }, "levelNumber: 99"},
        BoundCase{"MoreArmySlotsThanThePlayersCells", [](PlayerData& d) { d.armyCount = 100; },
                  [](PlayerData& d) { d.armyCount = 8; }, "armyCount: 100 is outside the game's range 5..8"},
        BoundCase{"FewerArmySlotsThanEver", [](PlayerData& d) { d.armyCount = 0; },
                  [](PlayerData& d) { d.armyCount = 5; }, "armyCount: 0"},
        BoundCase{"NegativeUpgrades", [](PlayerData& d) { d.cortegeHealth = -100; },
                  [](PlayerData& d) { d.cortegeHealth = 0; }, "cortegeHealth: -100"},
        BoundCase{"NegativeCoins", [](PlayerData& d) { d.coinsCount = -5; },
                  [](PlayerData& d) { d.coinsCount = 0; }, "coinsCount: -5"},
        BoundCase{"ACompanionLongerThanAFreshOne", [](PlayerData& d) { d.companionTime = 1e30f; },
                  [](PlayerData& d) { d.companionTime = 30.0f; }, "companionTime: "},
        BoundCase{"ANegativeCompanionTime", [](PlayerData& d) { d.companionTime = -3.0f; },
                  [](PlayerData& d) { d.companionTime = 0.0f; }, "companionTime: "},
        BoundCase{"AnArenaThatIsNotAuthored", [](PlayerData& d) { d.arenaCurrent = 99; },
                  [](PlayerData& d) { d.arenaCurrent = 0; },
                  "arenaCurrent, stageCurrent: 99, 0 is not an authored stage"},
        BoundCase{"ABoardLongerThanTheBoard",
                  [](PlayerData& d) { d.playerArmy.resize(200, d.playerArmy.front()); },
                  [](PlayerData& d) { d.playerArmy.resize(10); },
                  "playerArmy: 200 cells for a board of 10; dropped 190 creatures beyond it"},
        BoundCase{"ACreatureOnTheEnemysSide", [](PlayerData& d) { d.playerArmy[9] = d.playerArmy[0]; },
                  [](PlayerData& d) { d.playerArmy[9] = nullptr; },
                  "playerArmy[9]: knight on a cell of the enemy's side"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Fenwold
