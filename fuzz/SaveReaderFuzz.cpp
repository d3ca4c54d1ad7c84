/*
 * Parses the input as a save record and, when one comes back, writes it, parses that text and
 * writes it again. The input itself may need changes to be read, but from the first written text
 * on, no change, absent key or difference is allowed. Refused input passes as long as an error
 * text came with it.
 */
#include "fuzz/SaveReaderFuzz.h"

#include "fuzz/FuzzContent.h"
#include "game/data/PlayerData.h"

#include <nlohmann/json.hpp>

namespace Fenwold {

std::optional<std::string> SaveReaderFuzz::Check(std::string_view bytes) {
    static const CreatureLookup lookup = FuzzContent::Lookup();
    std::string error;
    PlayerData::Reading reading;
    const std::optional<PlayerData> record = PlayerData::FromJson(bytes, lookup, error, &reading);
    if (!record) {
        if (error.empty()) {
            return "a text refused without a reason";
        }
        return std::nullopt;
    }

    const std::string written = record->ToJson();
    const nlohmann::json parsed = nlohmann::json::parse(written, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return "the record is written as text that is not a JSON object: " + written;
    }
    // The count is exact, so a key added to or dropped from the written record needs this number
    // changed too.
    if (parsed.size() != 26) {
        return "the record is written with " + std::to_string(parsed.size()) + " keys: " + written;
    }

    PlayerData::Reading again;
    const std::optional<PlayerData> reread = PlayerData::FromJson(written, lookup, error, &again);
    if (!reread) {
        return "the written record does not read back (" + error + "): " + written;
    }
    // Both lists have to be empty, since a key the writer left out is looked for among the absent
    // ones.
    if (!again.changes.empty() || !again.absent.empty()) {
        return "the written record reads back with a change (" +
               (again.changes.empty() ? "absent " + again.absent.front() : again.changes.front()) +
               "): " + written;
    }
    if (!(*reread == *record)) {
        return "the written record reads back as another record: " + written + " then " + reread->ToJson();
    }
    // Comparing the texts also covers what the records' equality might not look at.
    if (reread->ToJson() != written) {
        return "the record read back is written differently: " + written + " then " + reread->ToJson();
    }
    return std::nullopt;
}

} // namespace Fenwold
