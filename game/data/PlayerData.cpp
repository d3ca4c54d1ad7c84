/*
 * Writes the player's progress as compact JSON, reads it back, and pulls a record into the ranges
 * the game can reach. WriteJson builds the text through the Append helpers. FromJson replaces
 * numbers too large to parse, parses the text, then overlays a new record with whatever the Read
 * helpers accept, noting deviations in an optional Reading through Changes. It settles types and
 * storage ranges but not game rules: a coinsCount of -5 survives it and becomes 0 only in Bound,
 * which therefore belongs after it and adds to the same Reading. The key names in WriteJson, the
 * field tables, FromJson and CopyField must agree.
 */
#include "game/data/PlayerData.h"

#include "game/data/Extensions.h"
#include "game/data/LobbyConfig.h"
#include "platform/device/LocalClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Fenwold {

namespace {

using Json = nlohmann::json;

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value, the minimum, takes 20 characters with its sign, so the conversion
    // cannot run out of room and its error code needs no check. to_chars adds no terminator, hence
    // the append up to result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    // A negative zero (a tiny negative number that rounds to zero, say) is written as 0: the
    // reader takes "-0" as the integer 0, and a record must read back as it was written.
    if (!std::isfinite(value) || value == 0.0f) {
        out += '0';
        return;
    }
    // Shortest text that reads back as the same float.
    char buffer[32];
    // A whole value comes out without a decimal point, 90.0f as "90", and the parser then stores
    // it as an integer. That is why ReadFloat accepts every JSON number type rather than floats
    // alone.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and above would be negative
            // there, pass as below 0x20 and be escaped one by one, breaking UTF-8 sequences.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Appends the key with the separator before it; `out` holds "{" before the first key.
void AppendKey(std::string& out, std::string_view name) {
    // The length stands in for a "first key" flag, so the caller must have put exactly the opening
    // brace in an otherwise empty string. The name goes in unescaped and must contain no quote,
    // backslash or control character.
    out += out.size() == 1 ? "\"" : ",\"";
    out += name;
    out += "\":";
}

// The value as the file wrote it, short enough for a console line.
std::string Shown(const Json& value);

// Prints with double precision, so a float passed here shows its widened value: 0.1f appears as
// 0.10000000149011612. A non-finite number prints as null.
std::string Shown(double number) {
    return Json(number).dump();
}

// Whether the value nests no deeper than `depth` levels; never recurses past them.
bool Shallow(const Json& value, int depth) {
    if (!value.is_structured()) {
        return true;
    }
    // The budget is checked on entering a container, so with depth 8 eight nested arrays pass and
    // a ninth fails. Scalars pass at any depth, even when the budget is used up.
    if (depth == 0) {
        return false;
    }
    for (const Json& child : value) {
        if (!Shallow(child, depth - 1)) {
            return false;
        }
    }
    return true;
}

std::string Shown(const Json& value) {
    // Writing out a value recurses through it: a deeply nested one would exhaust the stack.
    constexpr int deepest = 8;
    if (!Shallow(value, deepest)) {
        return value.is_array() ? "[...]" : "{...}";
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw out of what
    // is only a message. The text is cut at 40 bytes before the dots are added, so the result is
    // at most 43 bytes long.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t longest = 40;
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    return text;
}

const char* TypeName(const Json& value) {
    return value.type_name();
}

// Collects what a read changes, with the field's name in front.
class Changes {
public:
    // Keeps the pointer without owning it. With null the methods do nothing, so the Read helpers
    // can report without asking whether anyone listens.
    explicit Changes(PlayerData::Reading* reading) : _reading(reading) {}
    void Add(std::string_view field, const std::string& what) {
        if (_reading) {
            _reading->changes.push_back(std::string(field) + ": " + what);
        }
    }
    // A missing key goes into both lists, because its field also ends up with a new record's
    // value. It adds no line to changes, which holds only values that were present.
    void Absent(std::string_view field) {
        if (_reading) {
            _reading->absent.emplace_back(field);
            _reading->defaulted.emplace_back(field);
        }
    }
    // The field took a new record's value (its own was of the wrong type).
    void Defaulted(std::string_view field) {
        if (_reading) {
            _reading->defaulted.emplace_back(field);
        }
    }

private:
    PlayerData::Reading* _reading;
};

// A whole number of the field's range from any JSON value, or the field's default.
template <class T> T ReadWhole(const Json& value, std::string_view field, T fallback, Changes& changes) {
    // The limits come from T, so the same code serves the 32-bit counters and the 64-bit
    // lastLoginTime. Clamping adds a change but does not mark the field as defaulted, since the
    // result still derives from the file's value.
    constexpr T lowest = std::numeric_limits<T>::min();
    constexpr T highest = std::numeric_limits<T>::max();
    auto clamped = [&](T result) {
        changes.Add(field, Shown(value) + " is out of range; read as " + std::to_string(result));
        return result;
    };
    // Must come before the signed test, because is_number_integer is also true for unsigned values
    // and a huge one would turn negative when read as int64. The parser stores non-negative
    // integers as unsigned: 3000000000 lands here, exceeds 2147483647 and is clamped for an int
    // field.
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(highest) ? clamped(highest) : static_cast<T>(u);
    }
    if (value.is_number_integer()) {
        const std::int64_t i = value.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(lowest)) {
            return clamped(lowest);
        }
        if (i > static_cast<std::int64_t>(highest)) {
            return clamped(highest);
        }
        return static_cast<T>(i);
    }
    // Numbers with a fraction or exponent arrive here, as do integers too long for 64 bits. 1e3
    // gives 1000 without a note, 5.7 gives 5 and -5.7 gives -5, both with one.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Compared as doubles before the cast: casting an out-of-range double is undefined.
        if (d < static_cast<double>(lowest)) {
            return clamped(lowest);
        }
        // INT_MAX is an exact double; the int64 limit rounds up to 2^63, which is past it.
        constexpr bool exactLimit = std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits;
        if (d > static_cast<double>(highest) || (!exactLimit && d >= static_cast<double>(highest))) {
            return clamped(highest);
        }
        const double whole = std::trunc(d);
        const T result = static_cast<T>(whole);
        if (whole != d) {
            changes.Add(field, Shown(value) + " is not a whole number; read as " + std::to_string(result));
        }
        return result;
    }
    // Strings, booleans, null, arrays and objects end here. A numeric string such as "12" is not
    // converted; the field takes the fallback and is listed as defaulted.
    changes.Add(field, std::string("expected a whole number, found ") + TypeName(value) + " " + Shown(value) +
                           "; read as " + std::to_string(fallback));
    changes.Defaulted(field);
    return fallback;
}

bool ReadBool(const Json& value, std::string_view field, bool fallback, Changes& changes) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // 0 and 1 are how many tools write a flag: the same answer, read as it is meant.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 1) {
        return value.get<std::uint64_t>() == 1;
    }
    // Negative zero is the case left over: the parser stores "-0" as a signed integer 0, which the
    // unsigned test above misses. Other numbers, 1.0 and 2 included, fall through to the fallback.
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() == 0) {
        return false;
    }
    changes.Add(field, std::string("expected true or false, found ") + TypeName(value) + " " + Shown(value) +
                           "; read as " + (fallback ? "true" : "false"));
    changes.Defaulted(field);
    return fallback;
}

float ReadFloat(const Json& value, std::string_view field, float fallback, Changes& changes) {
    if (!value.is_number()) {
        changes.Add(field, std::string("expected a number, found ") + TypeName(value) + " " + Shown(value) +
                               "; read as " + Shown(double(fallback)));
        changes.Defaulted(field);
        return fallback;
    }
    // Integers are converted too, so a companionTime of 90 and one of 90.0 read alike.
    const double d = value.get<double>();
    constexpr double most = std::numeric_limits<float>::max();
    // The float maximum is written as its shortest text, 3.4028235e+38, a double just above
    // it: anything that rounds to the maximum (less than half a step of a float past it) is
    // the maximum, as written.
    constexpr double roundsToMost = most + 0x1p103;
    // For example, 3.4028235e+38 is above the float maximum of about 3.40282347e+38 but below the
    // limit of about 3.40282357e+38, so it becomes the maximum without a note. 3.5e38 is past the
    // limit and is clamped below with a note.
    if (std::fabs(d) < roundsToMost && std::fabs(d) > most) {
        return d > 0 ? most : -most;
    }
    if (d > most || d < -most) {
        const float result = d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        changes.Add(field, Shown(value) + " is out of range; read as " + Shown(double(result)));
        return result;
    }
    return static_cast<float>(d);
}

// Builds the army cell by cell, keeping the list's length and order because an index is a board
// position. The pointers from lookup are stored without ownership, so the creature kinds must
// outlive the record. The length is not checked against the board here; Bound does that.
std::vector<const CreatureData*> ReadArmy(const Json& value, const CreatureLookup& lookup, Changes& changes) {
    std::vector<const CreatureData*> army;
    if (!value.is_array()) {
        changes.Add("playerArmy", std::string("expected a list of creature ids, found ") + TypeName(value) +
                                      " " + Shown(value) + "; read as an empty board");
        changes.Defaulted("playerArmy");
        return army;
    }
    army.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& cell = value[i];
        const std::string field = "playerArmy[" + std::to_string(i) + "]";
        const CreatureData* kind = nullptr;
        if (cell.is_string()) {
            const std::string& id = cell.get_ref<const std::string&>();
            // Calling an empty std::function throws, so a missing lookup is treated as an id that
            // was not found.
            kind = lookup ? lookup(id) : nullptr;
            if (!kind) {
                changes.Add(field, "no creature kind " + Shown(cell) + "; the cell is left empty");
            }
        } else if (!cell.is_null()) {
            // Null is the normal form of an empty cell and passes without a note. Other types are
            // noted, but playerArmy is not marked as defaulted because the rest of the list still
            // counts.
            changes.Add(field, std::string("expected a creature id or null, found ") + TypeName(cell) + " " +
                                   Shown(cell) + "; the cell is left empty");
        }
        // Rejected cells are added as well; skipping one would shift the later creatures onto
        // other cells.
        army.push_back(kind);
    }
    return army;
}

// A JSON number too large for a double (1e400) stops the parser: such numbers become the
// largest double, which every field then clamps. Returns whether anything was replaced.
bool TameHugeNumbers(std::string_view text, std::string& out) {
    // The scan follows strings so that digits inside a creature id or key are left alone. `copied`
    // marks the end of the text already moved to `out`, which stays untouched until the first
    // replacement; ordinary files therefore cost no copy.
    bool replaced = false;
    bool inString = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and an
            // escaped backslash does not hide the real closing quote.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            continue;
        }
        // Takes the whole run of number characters without checking its grammar. A malformed run
        // that does not read as infinite stays as it is, for the parser to reject.
        std::size_t end = i;
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' || text[end] == '+' ||
                text[end] == '.' || text[end] == 'e' || text[end] == 'E')) {
            ++end;
        }
        const std::string token(text.substr(i, end - i));
        const double value = std::strtod(token.c_str(), nullptr);
        // Overflow gives infinity, while a number too small, such as 1e-400, gives a finite result
        // and is left alone. For {"coinsCount":1e400} the text before the number is copied, the
        // largest double is added and `copied` moves past the original; ReadWhole later clamps the
        // field to 2147483647.
        if (std::isinf(value)) {
            if (!replaced) {
                out.clear();
                out.reserve(text.size());
            }
            out.append(text.substr(copied, i - copied));
            out += value < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
            copied = end;
            replaced = true;
        }
        // The loop's own increment then lands on the first character after the number. The run
        // holds at least the character at i, so the scan cannot stall.
        i = end - 1;
    }
    if (replaced) {
        out.append(text.substr(copied));
    }
    return replaced;
}

struct IntField {
    const char* name;
    int PlayerData::*field;
};
// Drives both FromJson and CopyField. WriteJson spells its keys out separately and FromJson has
// its own list of known names, so a new int field must be added in all three places; missing from
// the list, it would be read and yet reported as dropped.
static constexpr IntField intFields[] = {
    {"levelNumber", &PlayerData::levelNumber},
    {"fakeLevelNumber", &PlayerData::fakeLevelNumber},
    {"arenaCurrent", &PlayerData::arenaCurrent},
    {"stageCurrent", &PlayerData::stageCurrent},
    {"coinsCount", &PlayerData::coinsCount},
    {"meleeBought", &PlayerData::meleeBought},
    {"rangedBought", &PlayerData::rangedBought},
    {"cortegeHealth", &PlayerData::cortegeHealth},
    {"cortegeLevel", &PlayerData::cortegeLevel},
    {"cortegePower", &PlayerData::cortegePower},
    {"armyLevel", &PlayerData::armyLevel},
    {"armyCount", &PlayerData::armyCount},
    {"loseCount", &PlayerData::loseCount},
    {"winCount", &PlayerData::winCount},
    {"meleePerRound", &PlayerData::meleePerRound},
    {"rangedPerRound", &PlayerData::rangedPerRound},
    {"lastUpgradeMelee", &PlayerData::lastUpgradeMelee},
    {"lastUpgradeShooter", &PlayerData::lastUpgradeShooter},
};
struct BoolField {
    const char* name;
    bool PlayerData::*field;
};
static constexpr BoolField boolFields[] = {
    {"tutorialStarted", &PlayerData::tutorialStarted},
    {"tutorialMerged", &PlayerData::tutorialMerged},
    {"tutorialPurchased", &PlayerData::tutorialPurchased},
    {"tutorialPassed", &PlayerData::tutorialPassed},
    {"legitReload", &PlayerData::legitReload},
};

} // namespace

// Reads the clock, so two records built with the same arguments can differ in lastLoginTime.
// FromJson starts from such a record, which means a file without lastLoginTime counts as a login
// now.
PlayerData::PlayerData(int level, int coins)
    : levelNumber(level), fakeLevelNumber(level + 1), coinsCount(coins), meleeBought(5), armyCount(5),
      lastLoginTime(Extensions::ToUnixMinutes(LocalClock::Now())) {}

// Clearing first is required, not just tidy: AppendKey recognises the first key by the lone brace.
// A string the caller reuses normally keeps its capacity, which saves allocations on repeated
// writes.
void PlayerData::WriteJson(std::string& out) const {
    out.clear();
    out += '{';
    AppendKey(out, "levelNumber");
    AppendInteger(out, levelNumber);
    AppendKey(out, "fakeLevelNumber");
    AppendInteger(out, fakeLevelNumber);
    AppendKey(out, "arenaCurrent");
    AppendInteger(out, arenaCurrent);
    AppendKey(out, "stageCurrent");
    AppendInteger(out, stageCurrent);
    AppendKey(out, "coinsCount");
    AppendInteger(out, coinsCount);
    AppendKey(out, "meleeBought");
    AppendInteger(out, meleeBought);
    AppendKey(out, "rangedBought");
    AppendInteger(out, rangedBought);
    AppendKey(out, "cortegeHealth");
    AppendInteger(out, cortegeHealth);
    AppendKey(out, "cortegeLevel");
    AppendInteger(out, cortegeLevel);
    AppendKey(out, "cortegePower");
    AppendInteger(out, cortegePower);
    AppendKey(out, "armyLevel");
    AppendInteger(out, armyLevel);
    AppendKey(out, "armyCount");
    AppendInteger(out, armyCount);
    AppendKey(out, "loseCount");
    AppendInteger(out, loseCount);
    AppendKey(out, "winCount");
    AppendInteger(out, winCount);
    AppendKey(out, "meleePerRound");
    AppendInteger(out, meleePerRound);
    AppendKey(out, "rangedPerRound");
    AppendInteger(out, rangedPerRound);
    AppendKey(out, "tutorialStarted");
    out += tutorialStarted ? "true" : "false";
    AppendKey(out, "tutorialMerged");
    out += tutorialMerged ? "true" : "false";
    AppendKey(out, "tutorialPurchased");
    out += tutorialPurchased ? "true" : "false";
    AppendKey(out, "tutorialPassed");
    out += tutorialPassed ? "true" : "false";
    AppendKey(out, "legitReload");
    out += legitReload ? "true" : "false";
    AppendKey(out, "lastLoginTime");
    AppendInteger(out, lastLoginTime);
    AppendKey(out, "playerArmy");
    out += '[';
    // Empty cells are written as null, trailing ones included, so each creature returns to its own
    // index. A board with one creature on the middle of three cells becomes [null,"id",null].
    for (std::size_t i = 0; i < playerArmy.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        if (playerArmy[i]) {
            AppendString(out, playerArmy[i]->creatureID);
        } else {
            out += "null";
        }
    }
    out += ']';
    AppendKey(out, "companionTime");
    AppendFloat(out, companionTime);
    AppendKey(out, "lastUpgradeMelee");
    AppendInteger(out, lastUpgradeMelee);
    AppendKey(out, "lastUpgradeShooter");
    AppendInteger(out, lastUpgradeShooter);
    out += '}';
}

std::string PlayerData::ToJson() const {
    std::string out;
    WriteJson(out);
    return out;
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, const CreatureLookup& lookup,
                                               std::string& error, Reading* reading) {
    // Declared outside the parse because `parsed` may be a view into it and must not outlive it.
    std::string tamed;
    const std::string_view parsed = TameHugeNumbers(text, tamed) ? std::string_view(tamed) : text;
    Json root;
    try {
        root = Json::parse(parsed);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }

    // A new record is the base: whatever the file does not say well takes its value.
    PlayerData data(0, 0);
    // From here on the read cannot be refused: problems go to `changes` and the record is
    // returned. `error` is set only on the two failures above, so its content means nothing after
    // a success.
    Changes changes(reading);
    // Returns a pointer into `root`, valid while `root` lives, or null after noting the key as
    // absent. A key present with the value null is not absent; it reaches the Read helper as a
    // wrong type.
    auto field = [&](const char* name) -> const Json* {
        const auto it = root.find(name);
        if (it == root.end()) {
            changes.Absent(name);
            return nullptr;
        }
        return &*it;
    };
    // The field's current value is passed as the fallback. It still holds the new record's value
    // at this point, so an armyCount of the wrong type stays 5 and fakeLevelNumber stays 1.
    for (const IntField& f : intFields) {
        if (const Json* value = field(f.name)) {
            data.*f.field = ReadWhole<int>(*value, f.name, data.*f.field, changes);
        }
    }
    for (const BoolField& f : boolFields) {
        if (const Json* value = field(f.name)) {
            data.*f.field = ReadBool(*value, f.name, data.*f.field, changes);
        }
    }
    if (const Json* value = field("lastLoginTime")) {
        data.lastLoginTime = ReadWhole<std::int64_t>(*value, "lastLoginTime", data.lastLoginTime, changes);
    }
    if (const Json* value = field("playerArmy")) {
        data.playerArmy = ReadArmy(*value, lookup, changes);
    }
    if (const Json* value = field("companionTime")) {
        data.companionTime = ReadFloat(*value, "companionTime", data.companionTime, changes);
    }
    static constexpr std::string_view known[] = {
        "levelNumber",        "fakeLevelNumber", "arenaCurrent",   "stageCurrent",      "coinsCount",
        "meleeBought",        "rangedBought",    "cortegeHealth",  "cortegeLevel",      "cortegePower",
        "armyLevel",          "armyCount",       "loseCount",      "winCount",          "meleePerRound",
        "rangedPerRound",     "tutorialStarted", "tutorialMerged", "tutorialPurchased", "tutorialPassed",
        "legitReload",        "lastLoginTime",   "playerArmy",     "companionTime",     "lastUpgradeMelee",
        "lastUpgradeShooter",
    };
    // Unknown keys are only reported; nothing of them reaches the record, so the next write loses
    // them. The key is shown as a JSON string, quoted and escaped, since it may hold any
    // characters.
    for (const auto& [key, value] : root.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            changes.Add(Shown(Json(key)), "not a field of the record; dropped " + Shown(value));
        }
    }
    return data;
}

// --- the game's own ranges --------------------------------------------------------------

namespace {

void BoundInt(int& value, int lowest, int highest, std::string_view field, PlayerData::Reading* reading) {
    // std::clamp is undefined when the lower bound exceeds the upper, so the upper is raised to
    // meet it: a range of 5..3 acts as 5..5. The message repeats that maximum to show the range
    // really used.
    const int bounded = std::clamp(value, lowest, std::max(lowest, highest));
    if (bounded != value) {
        if (reading) {
            reading->changes.push_back(std::string(field) + ": " + std::to_string(value) +
                                       " is outside the game's range " + std::to_string(lowest) + ".." +
                                       std::to_string(std::max(lowest, highest)) + "; read as " +
                                       std::to_string(bounded));
        }
        value = bounded;
    }
}

} // namespace

// Changes the record in place; values already in range are left alone and produce no line. Limits
// that are empty, or outside the values tested for below, leave the upper side open, so the
// function also works when only some of the game's data is known.
void PlayerData::Bound(PlayerData& data, const SaveLimits& limits, Reading* reading) {
    constexpr int most = std::numeric_limits<int>::max();
    // Counts the game only ever raises from 0.
    static constexpr IntField counts[] = {
        {"coinsCount", &PlayerData::coinsCount},       {"meleeBought", &PlayerData::meleeBought},
        {"rangedBought", &PlayerData::rangedBought},   {"cortegeHealth", &PlayerData::cortegeHealth},
        {"cortegeLevel", &PlayerData::cortegeLevel},   {"cortegePower", &PlayerData::cortegePower},
        {"loseCount", &PlayerData::loseCount},         {"winCount", &PlayerData::winCount},
        {"meleePerRound", &PlayerData::meleePerRound}, {"rangedPerRound", &PlayerData::rangedPerRound},
    };
    for (const IntField& f : counts) {
        BoundInt(data.*f.field, 0, most, f.name, reading);
    }
    BoundInt(data.fakeLevelNumber, 1, most, "fakeLevelNumber", reading);
    BoundInt(data.levelNumber, 0, limits.lastLevelIndex >= 0 ? limits.lastLevelIndex : most, "levelNumber",
             reading);

    // The player's cells are those marked false. With 30 cells of which 18 are the enemy's, 12
    // remain and armyCount is held to 5..12; with 40 player cells the cap of 22 applies. An empty
    // list falls back to that cap.
    int playerCells = LobbyConfig::MaxArmyCells;
    if (!limits.enemySideCells.empty()) {
        playerCells =
            static_cast<int>(std::count(limits.enemySideCells.begin(), limits.enemySideCells.end(), false));
    }
    constexpr int fewestSlots = 5;
    BoundInt(data.armyCount, fewestSlots, std::min(LobbyConfig::MaxArmyCells, playerCells), "armyCount",
             reading);
    // A chain of 6 tiers allows 0..5, and a count of 0 or less leaves the top open. armyLevel and
    // lastUpgradeMelee share the melee chain; lastUpgradeShooter uses the ranged one.
    BoundInt(data.armyLevel, 0, limits.meleeTiers > 0 ? limits.meleeTiers - 1 : most, "armyLevel", reading);
    BoundInt(data.lastUpgradeMelee, 0, limits.meleeTiers > 0 ? limits.meleeTiers - 1 : most,
             "lastUpgradeMelee", reading);
    BoundInt(data.lastUpgradeShooter, 0, limits.rangedTiers > 0 ? limits.rangedTiers - 1 : most,
             "lastUpgradeShooter", reading);

    if (limits.settleStage) {
        // An empty result leaves the pair as it is. Arena and stage are replaced together, because
        // a stage number has meaning only within its arena; bounding them separately could pair a
        // stage with the wrong arena. The message is built first, while the old numbers are still
        // there.
        if (const auto place = limits.settleStage(data.arenaCurrent, data.stageCurrent)) {
            if (reading) {
                reading->changes.push_back(
                    "arenaCurrent, stageCurrent: " + std::to_string(data.arenaCurrent) + ", " +
                    std::to_string(data.stageCurrent) + " is not an authored stage; read as the next one, " +
                    std::to_string(place->first) + ", " + std::to_string(place->second));
            }
            data.arenaCurrent = place->first;
            data.stageCurrent = place->second;
        }
    } else {
        BoundInt(data.arenaCurrent, 0, most, "arenaCurrent", reading);
        BoundInt(data.stageCurrent, 0, most, "stageCurrent", reading);
    }

    const float longest =
        limits.companionTime >= 0.0f ? limits.companionTime : std::numeric_limits<float>::max();
    // Written as a negated "in range" test so that NaN, which fails every comparison, is caught
    // too. NaN and negative times become 0, and a time above the limit becomes the limit.
    if (!(data.companionTime >= 0.0f && data.companionTime <= longest)) {
        const float bounded = data.companionTime > longest ? longest : 0.0f;
        if (reading) {
            reading->changes.push_back("companionTime: " + Shown(double(data.companionTime)) +
                                       " is outside the game's range 0.." + Shown(double(longest)) +
                                       "; read as " + Shown(double(bounded)));
        }
        data.companionTime = bounded;
    }

    if (!limits.enemySideCells.empty()) {
        const std::size_t cells = limits.enemySideCells.size();
        // Counts the creatures that will be lost, not the cells. Surplus empty cells are still
        // reported, with 0 creatures dropped.
        std::size_t beyond = 0;
        for (std::size_t i = cells; i < data.playerArmy.size(); ++i) {
            beyond += data.playerArmy[i] ? 1 : 0;
        }
        if (data.playerArmy.size() > cells) {
            if (reading) {
                reading->changes.push_back("playerArmy: " + std::to_string(data.playerArmy.size()) +
                                           " cells for a board of " + std::to_string(cells) + "; dropped " +
                                           std::to_string(beyond) + " creatures beyond it");
            }
            data.playerArmy.resize(cells);
        }
        // Relies on the resize above, which keeps i within enemySideCells. A list shorter than the
        // board is not padded; its missing cells simply have no entry.
        for (std::size_t i = 0; i < data.playerArmy.size(); ++i) {
            if (data.playerArmy[i] && limits.enemySideCells[i]) {
                if (reading) {
                    reading->changes.push_back("playerArmy[" + std::to_string(i) +
                                               "]: " + data.playerArmy[i]->creatureID +
                                               " on a cell of the enemy's side; the cell is left empty");
                }
                data.playerArmy[i] = nullptr;
            }
        }
    }
}

// Takes the plain key names that Reading lists in absent and defaulted. An indexed label from
// changes, such as "playerArmy[3]", matches nothing and returns false with `to` unchanged.
bool PlayerData::CopyField(std::string_view field, const PlayerData& from, PlayerData& to) {
    for (const IntField& f : intFields) {
        if (field == f.name) {
            to.*f.field = from.*f.field;
            return true;
        }
    }
    for (const BoolField& f : boolFields) {
        if (field == f.name) {
            to.*f.field = from.*f.field;
            return true;
        }
    }
    if (field == "lastLoginTime") {
        to.lastLoginTime = from.lastLoginTime;
    } else if (field == "playerArmy") {
        // Copies the pointers and not the creature kinds, so both records refer to the same ones
        // afterwards.
        to.playerArmy = from.playerArmy;
    } else if (field == "companionTime") {
        to.companionTime = from.companionTime;
    } else {
        return false;
    }
    return true;
}

} // namespace Fenwold
