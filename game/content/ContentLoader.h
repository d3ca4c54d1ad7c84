#pragma once

#include "game/data/ConfigMaster.h"
#include "game/data/SaveLimits.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Loads and checks the designers' content folder: creatures.json, levels.json,
// progression.json, environment.json, cortege.json, arenas.json, lobby.json and
// companion.json.
//
//   ContentLoader::Result content = ContentLoader::Load(dir);
//   if (!content.Ok()) { for (auto& line : content.errors) print(line); exit(2); }
//   const ConfigMaster& config = *content.config;
//
// Every file is read and checked even after an error, and every error is reported, each as
// "<folder>/<file>: <field path>: <what was expected>", where <folder> is the last component
// of `dir` ("content/levels.json: stuffPerLevels[3].levelModifiers.winReward: expected an
// integer"). Errors come file by file in the order above, in reading order within a file.
// Bad content never throws or crashes; it yields errors.
class ContentLoader {
public:
    // The files of a content folder, in reading order. creatures.json comes first: the other
    // files refer to creature kinds by their creatureID.
    static constexpr std::array<std::string_view, 8> Files = {
        "creatures.json", "levels.json", "progression.json", "environment.json",
        "cortege.json",   "arenas.json", "lobby.json",       "companion.json"};

    struct Result {
        // The loaded configuration (owning every creature kind); null when there were errors.
        std::shared_ptr<const ConfigMaster> config;
        // Empty when the content is valid.
        std::vector<std::string> errors;

        bool Ok() const { return config != nullptr; }
    };

    // Loads the folder. On success also hands PlayerDataManager the lookup from creatureID to
    // kind (SetCreatureLookup; the lookup shares ownership of the configuration), so that a
    // save record read afterwards resolves its board cells against these kinds, and the
    // save record's ranges in this content (SetLimits, SaveLimitsOf).
    static Result Load(const std::filesystem::path& dir);
    // The ranges the game of `config` can reach for the save record's fields.
    static SaveLimits SaveLimitsOf(const ConfigMaster& config);
    // The checks of Load alone, without side effects: the error messages, empty when the
    // content is valid.
    static std::vector<std::string> Validate(const std::filesystem::path& dir);

private:
    static Result Read(const std::filesystem::path& dir);
};

} // namespace Fenwold
