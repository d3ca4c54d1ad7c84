#pragma once

#include "app/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// `fenwold sim --autoplay --seeds A-B --jobs J`: the built-in player on many seeds (and
// styles) at once, one `fenwold sim --autoplay` process per seed and style, J of them
// running together, each on a data folder of its own; their lines are read back for the
// band across seeds.
//
//   SeedRuns::Plan plan{program, {"--content", dir}, {"good", "casual"}, 1, 5, 5, 60, root};
//   std::vector<SeedRuns::Run> runs = SeedRuns::RunAll(plan, err);
class SeedRuns {
public:
    struct Plan {
        // The `fenwold` executable each run starts.
        std::filesystem::path program;
        // Options every run gets after `sim` (content, clock, frame lengths).
        std::vector<std::string> options;
        std::vector<std::string> styles;
        std::uint32_t firstSeed = 1;
        std::uint32_t lastSeed = 1;
        int jobs = 1;
        int levels = 10;
        // Each run plays on `<dataRoot>/<style>-seed-<N>`, which must hold no save yet.
        std::filesystem::path dataRoot;
    };

    // One process's run.
    struct Run {
        std::string style;
        std::uint32_t seed = 0;
        // Its exit code (-1 when it did not start or was killed), the level lines it printed
        // and its summary line.
        int code = -1;
        std::vector<AutoPlayer::LevelResult> levels;
        nlohmann::ordered_json summary;
        // What it printed on its error stream, for when it failed.
        std::string errors;
    };

    // "A-B" (or one seed "A") read as the first and last seed, or nothing.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseSeeds(std::string_view text);

    // Runs every seed of every style, `plan.jobs` at a time, and waits for all of them. The
    // runs come back style by style, seeds in order. A folder that cannot be made, or holds
    // a save already, stops everything before a run starts: the reason goes to `err` and
    // the list is empty.
    static std::vector<Run> RunAll(const Plan& plan, std::ostream& err, std::ostream* progress = nullptr);
};

} // namespace Fenwold
