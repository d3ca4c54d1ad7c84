#include "game/data/PlayerData.h"

#include "game/data/Extensions.h"
#include "platform/device/LocalClock.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Fenwold {

namespace {

using Json = nlohmann::json;

void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    // Shortest text that reads back as the same float.
    char buffer[32];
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
    out += out.size() == 1 ? "\"" : ",\"";
    out += name;
    out += "\":";
}

bool ReadInteger(const Json& value, std::int64_t lowest, std::int64_t highest, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(highest)) {
            return false;
        }
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const std::int64_t s = value.get<std::int64_t>();
        if (s < lowest || s > highest) {
            return false;
        }
        out = s;
        return true;
    }
    return false;
}

// Reads the fields present in `root` onto `data`; false with `error` set at the first
// value of the wrong type.
bool ReadFields(const Json& root, const CreatureLookup& lookup, PlayerData& data, std::string& error) {
    struct IntField {
        const char* name;
        int PlayerData::*field;
    };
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

    for (const IntField& f : intFields) {
        const auto it = root.find(f.name);
        if (it == root.end()) {
            continue;
        }
        std::int64_t value = 0;
        if (!ReadInteger(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value)) {
            error = std::string(f.name) + ": expected a 32-bit integer";
            return false;
        }
        data.*f.field = static_cast<int>(value);
    }
    for (const BoolField& f : boolFields) {
        const auto it = root.find(f.name);
        if (it == root.end()) {
            continue;
        }
        if (!it->is_boolean()) {
            error = std::string(f.name) + ": expected true or false";
            return false;
        }
        data.*f.field = it->get<bool>();
    }
    if (const auto it = root.find("lastLoginTime"); it != root.end()) {
        if (!ReadInteger(*it, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max(), data.lastLoginTime)) {
            error = "lastLoginTime: expected a 64-bit integer";
            return false;
        }
    }
    if (const auto it = root.find("companionTime"); it != root.end()) {
        const float value = it->is_number() ? static_cast<float>(it->get<double>()) : 0.0f;
        if (!it->is_number() || !std::isfinite(value)) {
            error = "companionTime: expected a number";
            return false;
        }
        data.companionTime = value;
    }
    if (const auto it = root.find("playerArmy"); it != root.end()) {
        if (!it->is_array()) {
            error = "playerArmy: expected an array";
            return false;
        }
        data.playerArmy.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& cell = (*it)[i];
            if (cell.is_null()) {
                data.playerArmy.push_back(nullptr);
            } else if (cell.is_string()) {
                const std::string& id = cell.get_ref<const std::string&>();
                data.playerArmy.push_back(lookup ? lookup(id) : nullptr);
            } else {
                error = "playerArmy[" + std::to_string(i) + "]: expected a creature id string or null";
                return false;
            }
        }
    }
    return true;
}

} // namespace

PlayerData::PlayerData(int level, int coins)
    : levelNumber(level), fakeLevelNumber(level + 1), coinsCount(coins), meleeBought(5), armyCount(5),
      lastLoginTime(Extensions::ToUnixMinutes(LocalClock::Now())) {}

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
                                               std::string& error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }
    PlayerData data{Zero{}};
    if (!ReadFields(root, lookup, data, error)) {
        return std::nullopt;
    }
    return data;
}

} // namespace Fenwold
