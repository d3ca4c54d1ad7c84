/*
 * Builds one ConfigMaster from a content folder by running a table of readers, one per file, over
 * a shared context and a shared error list. Load and Validate both go through the same private
 * Read, so they report the same errors. Only Load goes on to hand the result to PlayerDataManager.
 */
#include "game/content/ContentLoader.h"

#include "game/arena/StageOrder.h"

#include "game/content/ArenasJson.h"
#include "game/content/CompanionJson.h"
#include "game/content/ContentContext.h"
#include "game/content/ContentFiles.h"
#include "game/content/CortegeJson.h"
#include "game/content/CreaturesJson.h"
#include "game/content/EnvironmentJson.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelsJson.h"
#include "game/content/LobbyJson.h"
#include "game/content/ProgressionJson.h"
#include "game/data/PlayerDataManager.h"

#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace Fenwold {

namespace {

using ReadFile = void (*)(const JsonReader&, ContentContext&);

// Same order as ContentLoader::Files.
constexpr std::array<ReadFile, ContentLoader::Files.size()> Readers = {
    CreaturesJson::Read, LevelsJson::Read, ProgressionJson::Read, EnvironmentJson::Read,
    CortegeJson::Read,   ArenasJson::Read, LobbyJson::Read,       CompanionJson::Read};

void LoadFile(const std::filesystem::path& path, const std::string& label, ReadFile read,
              ContentContext& context, std::vector<std::string>& errors) {
    // With an error code the check does not throw, so a path that cannot be examined is also
    // reported as not found.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        errors.push_back(label + ": file not found");
        return;
    }
    const std::optional<std::string> text = ContentFiles::ReadWholeFile(path, JsonReader::MaxFileSize);
    if (!text) {
        errors.push_back(label + ": cannot be read");
        return;
    }
    const std::optional<JsonReader::Json> document = JsonReader::Parse(*text, label, errors);
    // No message is added here because Parse was given the error list. Read judges success by that
    // list alone, so a failure that left no entry would let an incomplete configuration through.
    if (!document) {
        return;
    }
    read(JsonReader(*document, label, errors), context);
}

} // namespace

SaveLimits ContentLoader::SaveLimitsOf(const ConfigMaster& config) {
    SaveLimits limits;
    limits.meleeTiers = static_cast<int>(config.creatures.meleeCreaturesVisuals.size());
    limits.rangedTiers = static_cast<int>(config.creatures.rangedCreaturesVisuals.size());
    limits.lastLevelIndex = config.levels.levelsCount();
    for (const LobbyConfig::Cell& cell : config.lobby.cells) {
        limits.enemySideCells.push_back(cell.enemySide);
    }
    limits.companionTime = config.companion.healer.timePlay;
    // Entry i is the stage count of arena i: arenas with 3 and 2 stages give {3, 2}.
    std::vector<int> stageCounts;
    for (const ArenaData& arena : config.arenas) {
        stageCounts.push_back(static_cast<int>(arena.stages.size()));
    }
    // An empty result means the pair is already in the order and can stay; otherwise the returned
    // pair takes its place. The closure carries its own StageOrder and does not refer to config.
    limits.settleStage = [order = StageOrder(stageCounts)](int arena,
                                                           int stage) -> std::optional<std::pair<int, int>> {
        if (order.Contains({arena, stage})) {
            return std::nullopt;
        }
        const StagePlace place = order.Settle({arena, stage});
        return std::make_pair(place.arena, place.stage);
    };
    return limits;
}

// After a failed load PlayerDataManager is left untouched, so whatever lookup and limits it had
// stay in force.
ContentLoader::Result ContentLoader::Load(const std::filesystem::path& dir) {
    Result result = Read(dir);
    if (result.Ok()) {
        PlayerDataManager::SetCreatureLookup(
            [config = result.config](std::string_view id) { return config->FindCreature(id); });
        PlayerDataManager::SetLimits(SaveLimitsOf(*result.config));
    }
    return result;
}

ContentLoader::Result ContentLoader::Read(const std::filesystem::path& dir) {
    Result result;
    const std::string folder = ContentFiles::FolderLabel(dir);
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        result.errors.push_back(folder + ": content folder not found (" + dir.string() + ")");
        return result;
    }

    // The context refers to this object, so the pointer is moved into the result only after the
    // last reader has run.
    auto config = std::make_shared<ConfigMaster>();
    // Becomes true once creatures.json has been read far enough to know the kinds.
    ContentContext context{*config, false};
    for (std::size_t i = 0; i < Files.size(); ++i) {
        const std::string label = folder + "/" + std::string(Files[i]);
        // The try sits inside the loop so that an exception costs only the current file and the
        // remaining ones are still checked.
        try {
            LoadFile(dir / Files[i], label, Readers[i], context, result.errors);
        } catch (const std::exception& failure) {
            // The readers check every value before using it; this is the last guard that
            // keeps a surprise in a file from ending the program.
            result.errors.push_back(label + ": could not be read: " + failure.what());
        }
    }
    // A single error in one file withholds the whole configuration, even if the other seven were
    // read without any.
    if (result.errors.empty()) {
        result.config = std::move(config);
    }
    return result;
}

std::vector<std::string> ContentLoader::Validate(const std::filesystem::path& dir) {
    return Read(dir).errors;
}

} // namespace Fenwold
