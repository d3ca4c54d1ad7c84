// The soak: the built-in player plays many levels in one process (the sanitizer build, by
// scripts/soak.sh), and after each level, once the lobby has reloaded, the run is checked:
// the save record is sound (SoakRecordCheck), nothing of the levels before is left in the
// scene or the runtime (the runtime's counts equal those of the first level that left the
// same lobby behind), no error reached the console, and the memory in use stays flat. It
// prints a table and exits 1 on any problem.
//
//   soak [--levels N] [--seed S] [--content DIR]

#include "app/AutoPlayer.h"
#include "app/SimRunner.h"
#include "game/data/PlayerDataManager.h"
#include "platform/core/Console.h"
#include "soak/HeapUse.h"
#include "soak/SoakRecordCheck.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

struct Row {
    int level = 0;
    std::string result;
    int arena = 0;
    int stage = 0;
    int coins = 0;
    RuntimeCounts counts;
    HeapUse heap;
    int warnings = 0;
    std::vector<std::string> problems;
};

// The counts a lobby's reload leaves depend on what the record puts in it (the arena and
// stage it shows, the board's creatures, the companion, the tutorial's markers), not on how
// many levels came before: two lobbies with the same key must hold the same.
std::string LobbyKey(const PlayerData& record) {
    std::string key = std::to_string(record.arenaCurrent) + "/" + std::to_string(record.stageCurrent) + " " +
                      std::to_string(record.tutorialPassed) + std::to_string(record.tutorialMerged) +
                      std::to_string(record.tutorialPurchased) + (record.companionTime > 0.0f ? "c" : "-");
    for (const CreatureData* kind : record.playerArmy) {
        key += kind != nullptr ? kind->creatureID : std::string();
        key += ',';
    }
    return key;
}

// Two lobbies' counts, leaving out the liveness records: the built-in player keeps
// references to the last level's squads (to count its kills) until the next level starts.
bool SameLobby(RuntimeCounts a, RuntimeCounts b) {
    a.livenessRecords = b.livenessRecords = 0;
    return a == b;
}

// The counts that are the same in every lobby, whatever it shows: no sequence, delayed
// call or pending destroy of a level is left, nor a unit or squad on the navigation.
bool SameEveryLobby(const RuntimeCounts& a, const RuntimeCounts& b) {
    return a.templates == b.templates && a.delayedDestroys == b.delayedDestroys &&
           a.sequences == b.sequences && a.sequenceFrames == b.sequenceFrames &&
           a.delayedCalls == b.delayedCalls && a.navAgents == b.navAgents && a.crowdAgents == b.crowdAgents &&
           a.bodies == b.bodies;
}

constexpr int WarmUpLevels = 10;
constexpr std::size_t HeapMargin = std::size_t(1) << 20;

double Megabytes(std::size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

void PrintHeader() {
    std::printf("%6s  %-9s %5s %6s %7s %6s %5s %5s %5s %7s %6s %8s %8s %4s  %s\n", "level", "result", "arena",
                "stage", "coins", "nodes", "comp", "seqs", "calls", "events", "agents", "heap MB", "rss MB",
                "warn", "checks");
}

void PrintRow(const Row& row) {
    std::printf("%6d  %-9s %5d %6d %7d %6zu %5zu %5zu %5zu %7zu %6zu %8.1f %8.1f %4d  %s\n", row.level,
                row.result.c_str(), row.arena, row.stage, row.coins, row.counts.nodes, row.counts.components,
                row.counts.sequences, row.counts.delayedCalls, row.counts.eventHandlers,
                row.counts.crowdAgents, Megabytes(row.heap.allocated), Megabytes(row.heap.resident),
                row.warnings, row.problems.empty() ? "ok" : row.problems.front().c_str());
}

// Rows worth a line: the first ten, then every tenth to 100, every 50th after, the last,
// and every level with a problem.
bool Shown(const Row& row, int levels) {
    return row.level <= 10 || (row.level <= 100 && row.level % 10 == 0) || row.level % 50 == 0 ||
           row.level == levels || !row.problems.empty();
}

int Usage() {
    std::cerr << "usage: soak [--levels N] [--seed S] [--content DIR]\n";
    return 2;
}

int Soak(int argc, char** argv) {
    int levels = 500;
    SimOptions options;
    options.contentDir = FENWOLD_SHIPPED_CONTENT_DIR;
    options.clock = "2026-12-01T10:00";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        if (arg == "--levels") {
            levels = std::atoi(argv[++i]);
        } else if (arg == "--seed") {
            options.seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--content") {
            options.contentDir = argv[++i];
        } else {
            return Usage();
        }
    }
    if (levels < 1) {
        return Usage();
    }
    std::string folder = (std::filesystem::temp_directory_path() / "fenwold-soak-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("soak: no temporary folder");
        return 2;
    }
    options.dataDir = folder;
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } cleanup{folder};

    SimRunner sim(options);
    if (const int code = sim.Boot(std::cerr); code != 0) {
        return code;
    }
    AutoPlayer bot(sim);

    std::vector<Row> rows;
    std::map<std::string, RuntimeCounts> lobbies;
    std::vector<std::string> errors;
    std::size_t heapLimit = 0;
    PrintHeader();
    for (int level = 1; level <= levels; ++level) {
        Row row;
        row.level = level;
        std::ostringstream lines;
        std::ostringstream stuck;
        {
            const Console::Capture console;
            const int code = bot.Play(1, lines, stuck);
            for (const Console::Line& line : console.Lines()) {
                row.warnings += line.level == Console::Level::Warning ? 1 : 0;
                if (line.level == Console::Level::Error) {
                    row.problems.push_back("console error: " + line.text);
                }
            }
            if (code != 0) {
                row.problems.push_back("the player got stuck: " + stuck.str());
            }
        }
        const PlayerData record = PlayerDataManager::SaveFile();
        if (!bot.Results().empty()) {
            const AutoPlayer::LevelResult& result = bot.Results().back();
            row.result = result.won ? (result.counted ? "win" : "win-short") : "lose";
            if (result.coinsBefore < 0 || result.coinsAfter < 0) {
                row.problems.push_back("coins went negative during the level");
            }
        }
        row.arena = record.arenaCurrent;
        row.stage = record.stageCurrent;
        row.coins = record.coinsCount;
        for (std::string& problem : SoakRecordCheck::Check(record, *sim.host().config())) {
            row.problems.push_back(std::move(problem));
        }
        row.counts = sim.host().runtime().Counts();
        row.heap = HeapUse::Now();
        if (!rows.empty() && !SameEveryLobby(row.counts, rows.front().counts)) {
            row.problems.push_back("runtime counts differ from level 1's: " + row.counts.ToString() +
                                   " against " + rows.front().counts.ToString());
        }
        const auto [seen, first] = lobbies.emplace(LobbyKey(record), row.counts);
        if (!first && !SameLobby(seen->second, row.counts)) {
            row.problems.push_back("runtime counts differ from an earlier level's with the same lobby: " +
                                   row.counts.ToString() + " against " + seen->second.ToString());
        }
        // Memory is flat when no level after the first ten holds more than their peak and a
        // margin for the allocator's own ups and downs.
        if (level <= WarmUpLevels) {
            heapLimit = std::max(heapLimit, row.heap.allocated + HeapMargin);
        } else if (row.heap.allocated > heapLimit) {
            row.problems.push_back("memory in use grew to " + std::to_string(row.heap.allocated) +
                                   " bytes, over the first levels' peak and margin of " +
                                   std::to_string(heapLimit));
        }
        rows.push_back(row);
        if (Shown(row, levels)) {
            PrintRow(row);
            std::fflush(stdout);
        }
        for (const std::string& problem : row.problems) {
            errors.push_back("level " + std::to_string(level) + ": " + problem);
        }
        if (bot.Results().size() != std::size_t(level)) {
            break;
        }
    }

    std::printf("levels %zu, lobbies seen %zu, heap %.1f MB after level 1, %.1f MB at the end\n", rows.size(),
                lobbies.size(), Megabytes(rows.front().heap.allocated),
                Megabytes(rows.back().heap.allocated));
    for (const std::string& error : errors) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
    }
    std::printf("soak: %s\n", errors.empty() ? "clean" : "FAILED");
    return errors.empty() ? 0 : 1;
}

} // namespace
} // namespace Fenwold

int main(int argc, char** argv) {
    return Fenwold::Soak(argc, argv);
}
