/*
 * Turns the command line into one of three actions: running the game headless, checking the
 * content files, or opening the window through the `playCommand` handed in. `RunCli` binds the
 * options to plain structs, parses, and passes them on; `RunSim` then checks them before it starts
 * anything and picks between many seeds in processes of their own, the built-in player in this
 * process, and a script. Results go to standard output, while complaints and the progress bar go
 * to standard error, so the output can be piped. Wrong options and unusable files end with exit
 * code 2, and a failure inside a run passes its own code up.
 */
#include "app/Cli.h"

#include "app/AutoPlayer.h"
#include "app/BalanceFigures.h"
#include "app/BalanceReport.h"
#include "app/BandReport.h"
#include "app/ContentErrors.h"
#include "app/ReplayStart.h"
#include "app/SeedRuns.h"
#include "app/SimRunner.h"
#include "app/TemporaryFolder.h"
#include "game/content/ContentFiles.h"
#include "game/content/ContentLoader.h"
#include "game/content/TowerSight.h"
#include "game/content/UiLayoutJson.h"
#include "game/data/ConfigMaster.h"
#include "platform/core/Console.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#ifndef FENWOLD_CONTENT_DIR
// Used when the build names no folder: relative, so it depends on the working directory.
#define FENWOLD_CONTENT_DIR "content"
#endif

namespace Fenwold {

namespace {

// The `Given` flags record that an option was typed, which its value cannot tell: `--levels 10`
// equals the default, yet without `--autoplay` it is refused. `RunCli` fills them after parsing.
struct AutoplayOptions {
    bool enabled = false;
    int levels = 10;
    bool levelsGiven = false;
    std::string report;
    // One style, or with --seeds a comma-separated list of them.
    std::string style = "good";
    bool styleGiven = false;
    std::string seeds;
    int jobs = 1;
    bool jobsGiven = false;
    bool seedGiven = false;
};

// Frames and fixed steps from a thousandth of a second to a second: shorter ones would
// make every bounded wait a very long run, longer ones are clamped by the frame loop anyway.
constexpr float MinStepSeconds = 0.001f;
constexpr float MaxStepSeconds = 1.0f;

// Returns the message, or nothing when the value is good. Both ends are allowed: 0.001 and 1 pass,
// 0.0005 and 2 do not, nor do infinity and NaN.
std::optional<std::string> CheckStep(const char* option, float seconds) {
    if (std::isfinite(seconds) && seconds >= MinStepSeconds && seconds <= MaxStepSeconds) {
        return std::nullopt;
    }
    std::ostringstream message;
    message << option << " " << seconds << ": expected seconds from " << MinStepSeconds << " to "
            << MaxStepSeconds;
    return message.str();
}

// What is wrong with the options before anything runs, or nothing.
std::optional<std::string> CheckSimOptions(const SimOptions& options) {
    // Stops at the first thing wrong, so the user sees one message at a time.
    if (auto error = CheckStep("--frame-dt", options.frameDt)) {
        return error;
    }
    if (auto error = CheckStep("--fixed-dt", options.fixedDt)) {
        return error;
    }
    // The error code overload does not throw: a path that cannot be examined passes here and fails
    // later, when it is opened. A folder needs its own test because on Linux opening one for
    // reading can succeed.
    std::error_code ec;
    if (options.script != "-" && std::filesystem::is_directory(options.script, ec)) {
        return "--script " + options.script + ": is a folder, expected a script file";
    }
    return std::nullopt;
}

// The most levels one bot run plays: a few hours of game time.
constexpr int MaxAutoplayLevels = 1000;

// `--autoplay`: the built-in player plays the levels, one JSON line each, and draws the
// run's picture when asked.
int RunAutoplay(SimRunner& sim, const SimOptions& options, int levels, const std::string& report,
                const std::string& style) {
    AutoPlayer bot(sim, *AutoPlayStyle::Named(style, options.seed));
    // Asks about standard error, where the bar is drawn, so the bar still shows when the JSON
    // lines are redirected to a file.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    int code = 0;
    {
        // On a terminal the game's console lines would break the progress bar up: they are
        // held back, and its warnings and errors follow the bar.
        std::optional<Console::Capture> held;
        if (terminal) {
            held.emplace();
        }
        code = bot.Play(levels, std::cout, std::cerr, terminal ? &std::cerr : nullptr);
        // As a script run: a save that could not be written fails the run.
        code = SimRunner::FinishSaving(code, std::cerr);
        if (held) {
            // The lines are copied out before `reset` ends the capture, and written again after
            // it; the other way round they would be lost or caught once more. Info lines are
            // dropped.
            const std::vector<Console::Line> lines = held->Lines();
            held.reset();
            for (const Console::Line& line : lines) {
                if (line.level != Console::Level::Info) {
                    Console::Write(line.level, line.text);
                }
            }
        }
    }
    // Drawn even when the run ended with an error, from the levels it has results for.
    if (!report.empty()) {
        std::vector<std::string> arenas;
        for (const ArenaData& arena : sim.host().config()->arenas) {
            arenas.push_back(arena.name);
        }
        std::ofstream file(report, std::ios::binary | std::ios::trunc);
        file << BalanceReport::Svg(bot.Results(), arenas);
        // Flushing brings out a late write error, such as a full disk, and a failed open shows
        // here as well. The run's own error code wins over this one.
        if (!file.flush()) {
            std::cerr << "--report " << report << ": cannot write this file\n";
            return code != 0 ? code : 2;
        }
    }
    return code;
}

// An empty text gives an empty list, while two commas in a row give an empty name. Spaces are kept
// as part of a name.
std::vector<std::string> StylesOf(const std::string& list) {
    std::vector<std::string> styles;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        styles.push_back(name);
    }
    return styles;
}

// The most seeds and processes one many-seed run takes.
constexpr std::uint32_t MaxSeeds = 100;
constexpr int MaxJobs = 64;

// Returns the first conflict found among the options of the built-in player. `RunSim` calls it
// before any run starts, and `RunManySeeds` relies on it having accepted the seeds.
std::optional<std::string> CheckManySeeds(const AutoplayOptions& autoplay) {
    if (!autoplay.enabled && (autoplay.styleGiven || !autoplay.seeds.empty() || autoplay.jobsGiven)) {
        return "--autoplay-style, --seeds and --jobs go with --autoplay";
    }
    if (autoplay.jobsGiven && autoplay.seeds.empty()) {
        return "--jobs goes with --seeds";
    }
    if (autoplay.seedGiven && !autoplay.seeds.empty()) {
        return "--seed and --seeds: give one of them";
    }
    const std::vector<std::string> styles = StylesOf(autoplay.style);
    if (styles.size() > 1 && autoplay.seeds.empty()) {
        return "--autoplay-style " + autoplay.style + ": several styles go with --seeds";
    }
    for (const std::string& style : styles) {
        // The seed 1 is a placeholder: the style is built just to see whether the name is known.
        if (!AutoPlayStyle::Named(style, 1)) {
            return "--autoplay-style " + autoplay.style + ": expected " + AutoPlayStyle::Names +
                   (autoplay.seeds.empty() ? "" : ", or several of them separated by commas");
        }
    }
    if (styles.empty()) {
        return std::string("--autoplay-style: expected ") + AutoPlayStyle::Names;
    }
    if (!autoplay.seeds.empty()) {
        const auto range = SeedRuns::ParseSeeds(autoplay.seeds);
        // The difference is one less than the number of seeds, hence `>=`: 1-100 differs by 99 and
        // passes, 1-101 differs by 100 and is refused.
        if (!range || range->second - range->first >= MaxSeeds) {
            return "--seeds " + autoplay.seeds + ": expected A-B, the first and last seed (at most " +
                   std::to_string(MaxSeeds) + " seeds)";
        }
    }
    if (autoplay.jobs < 1 || autoplay.jobs > MaxJobs) {
        return "--jobs " + std::to_string(autoplay.jobs) + ": expected a count from 1 to " +
               std::to_string(MaxJobs);
    }
    return std::nullopt;
}

// Nine significant digits bring a float back unchanged when it is read again, so each child
// process steps the game by exactly the same length: 0.1f is passed as 0.100000001.
std::string Seconds(float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(seconds));
    return buffer;
}

// `--seeds A-B`: one `fenwold sim --autoplay` per seed and style, `--jobs` of them at once;
// their lines with the seed and style in front, then the figures of each style.
int RunManySeeds(const SimOptions& options, const AutoplayOptions& autoplay) {
    SeedRuns::Plan plan;
    std::error_code ec;
    // The link Linux keeps to the running program, so the children are the same executable
    // whatever the search path or working directory.
    plan.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "--seeds: cannot find the fenwold executable to start (" << ec.message() << ")\n";
        return 2;
    }
    // Passed on explicitly, since each child parses its own command line and would otherwise fall
    // back to its defaults.
    plan.options = {"--content",  options.contentDir.string(), "--frame-dt", Seconds(options.frameDt),
                    "--fixed-dt", Seconds(options.fixedDt)};
    if (!options.clock.empty()) {
        plan.options.insert(plan.options.end(), {"--clock", options.clock});
    }
    plan.styles = StylesOf(autoplay.style);
    // Read without a test because `CheckManySeeds` has already parsed the same text.
    const auto range = SeedRuns::ParseSeeds(autoplay.seeds);
    plan.firstSeed = range->first;
    plan.lastSeed = range->second;
    plan.jobs = autoplay.jobs;
    plan.levels = autoplay.levels;
    // Without a folder of their own the runs play on new saves in a temporary one, never on
    // the player's.
    std::filesystem::path temporary;
    if (options.dataDir.empty()) {
        // `mkdtemp` replaces the six X in place, so it needs a writable string, and the name is
        // known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fenwold-seeds-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data())) {
            std::cerr << "--seeds: cannot make a temporary folder for the runs' saves\n";
            return 2;
        }
        // Set only for the folder made here. Whether it is empty decides on the deletion further
        // down, so a folder given with `--data-dir` stays.
        temporary = pattern;
        plan.dataRoot = temporary;
    } else {
        plan.dataRoot = options.dataDir;
    }
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const std::vector<SeedRuns::Run> runs =
        SeedRuns::RunAll(plan, std::cerr, terminal ? &std::cerr : nullptr);
    // No runs at all counts as a failure, though the loop below would find no error.
    int code = runs.empty() ? 2 : 0;
    for (const SeedRuns::Run& run : runs) {
        for (const AutoPlayer::LevelResult& level : run.levels) {
            // The ordered JSON keeps insertion order, so the style and seed lead the line and the
            // level's own fields follow.
            nlohmann::ordered_json line = {{"style", run.style}, {"seed", run.seed}};
            line.update(level.ToJson());
            std::cout << line.dump() << '\n';
        }
        // A run may have no summary, for which nothing is printed.
        if (run.summary.is_object()) {
            nlohmann::ordered_json line = {{"style", run.style}, {"seed", run.seed}};
            line.update(run.summary);
            std::cout << line.dump() << '\n';
        }
        if (run.code != 0) {
            std::cerr << "autoplay " << run.style << " seed " << run.seed << ": exit code " << run.code
                      << '\n'
                      << run.errors;
            // The first failing run decides the exit code, and a negative code becomes 2: codes 0,
            // -1 and 3 give 2. The other runs are still printed.
            code = code != 0 ? code : (run.code > 0 ? run.code : 2);
        }
    }
    // Worked out from all returned runs of a style, including those that ended with an error, and
    // kept for the report.
    std::vector<BalanceFigures> figures;
    for (const std::string& style : plan.styles) {
        figures.push_back(BalanceFigures::Of(runs, style));
        std::cout << figures.back().ToJson().dump() << '\n';
    }
    std::cout.flush();
    // The results are already in memory, so the saves can go before the report is drawn. An error
    // in deleting them does not change the exit code.
    if (!temporary.empty()) {
        std::filesystem::remove_all(temporary, ec);
    }
    if (!autoplay.report.empty() && !runs.empty()) {
        std::ofstream file(autoplay.report, std::ios::binary | std::ios::trunc);
        file << BandReport::Svg(runs, figures);
        if (!file.flush()) {
            std::cerr << "--report " << autoplay.report << ": cannot write this file\n";
            return code != 0 ? code : 2;
        }
    }
    return code;
}

// The checks come first and in full, so a wrong option costs no boot and leaves no file behind.
// `force` matters for a script alone.
int RunSim(const SimOptions& options, const AutoplayOptions& autoplay, bool force) {
    if (auto error = CheckSimOptions(options)) {
        std::cerr << *error << '\n';
        return 2;
    }
    if (!autoplay.enabled && (autoplay.levelsGiven || !autoplay.report.empty())) {
        std::cerr << "--levels and --report go with --autoplay\n";
        return 2;
    }
    if (autoplay.enabled && (autoplay.levels < 1 || autoplay.levels > MaxAutoplayLevels)) {
        std::cerr << "--levels " << autoplay.levels << ": expected a count from 1 to " << MaxAutoplayLevels
                  << '\n';
        return 2;
    }
    if (auto error = CheckManySeeds(autoplay)) {
        std::cerr << *error << '\n';
        return 2;
    }
    // Comes before the single run, as here the game is started in child processes and never booted
    // in this one.
    if (!autoplay.seeds.empty()) {
        return RunManySeeds(options, autoplay);
    }
    if (autoplay.enabled) {
        SimRunner sim(options);
        if (int code = sim.Boot(std::cerr); code != 0) {
            return code;
        }
        return RunAutoplay(sim, options, autoplay.levels, autoplay.report, autoplay.style);
    }
    std::ifstream file;
    // Points at standard input or at `file`, which is declared outside the branch so that it stays
    // open until the script has run.
    std::istream* script = &std::cin;
    if (options.script != "-") {
        file.open(options.script, std::ios::binary);
        if (!file) {
            std::cerr << "--script " << options.script << ": cannot read this file\n";
            return 2;
        }
        script = &file;
    }
    // A recording starts the game as it was started: its seed, clock, frame lengths, save.
    SimOptions run = options;
    // Declared before `sim`, so it is destroyed after it and the folder object outlives the game
    // that may be using it.
    TemporaryFolder temporary;
    const ReplayStart::Result start = ReplayStart::Prepare(*script, run, force, temporary, std::cerr);
    if (start.code != 0) {
        return start.code;
    }
    // Checked a second time because a recording can bring its own frame lengths. The message names
    // the line before the first one left to run.
    if (auto error = CheckSimOptions(run)) {
        std::cerr << "line " << start.firstLine - 1 << ": " << *error << '\n';
        return 2;
    }
    SimRunner sim(run);
    if (int code = sim.Boot(std::cerr); code != 0) {
        return code;
    }
    // The stream is handed on as `Prepare` left it, and `firstLine` keeps the line numbers in
    // messages matching the file.
    return sim.Run(*script, std::cout, std::cerr, start.firstLine);
}

// Collects the complaints of the loader and of the interface layout together, so one call shows
// them all. The check across files runs last, since it needs content that loads.
int RunValidate(const std::filesystem::path& dir) {
    std::vector<std::string> errors = ContentLoader::Validate(dir);
    // The interface layout is content too, loaded by the scene build rather than the loader.
    UiLayoutJson::Result ui = UiLayoutJson::Load(dir);
    for (std::string& line : ui.errors) {
        errors.push_back(std::move(line));
    }
    // Files that load can still make a level nobody can play as meant: a tower the arena
    // camera never shows cannot be tapped.
    if (errors.empty() && ui.layout) {
        // Reached with no errors so far, so assigning the result of the sight check below replaces
        // an empty list and drops nothing.
        if (const ContentLoader::Result content = ContentLoader::Load(dir); content.Ok()) {
            const TowerSight::View view{.camera = content.config->arenaCamera,
                                        .hud = TowerSight::HudRects(*ui.layout)};
            errors =
                TowerSight::Check(*content.config, view, ContentFiles::FolderLabel(dir) + "/arenas.json");
        }
    }
    ContentErrors::Print(errors, std::cerr);
    if (!errors.empty()) {
        return 2;
    }
    std::cout << dir.string() << ": content is valid\n";
    return 0;
}

} // namespace

// Options are bound by reference to the locals below, so these must live until `parse` has filled
// them; what they hold beforehand is the default.
int RunCli(int argc, char** argv, PlayCommand playCommand) {
    CLI::App app{"Fenwold: the lobby, the merge board and the arena convoy"};
    app.require_subcommand(1);

    SimOptions sim;
    sim.contentDir = FENWOLD_CONTENT_DIR;
    CLI::App* simCommand = app.add_subcommand("sim", "Run the game headless from a script");
    simCommand->add_option("--data-dir", sim.dataDir,
                           "Folder of the save file (default: the user's data folder)");
    simCommand->add_option("--content", sim.contentDir, "Content folder");
    CLI::Option* seed = simCommand->add_option("--seed", sim.seed, "Seed of the random numbers");
    simCommand->add_option("--script", sim.script, "Script file, or - for standard input");
    simCommand->add_option("--frame-dt", sim.frameDt, "Length of a frame in seconds");
    simCommand->add_option("--fixed-dt", sim.fixedDt, "Length of a fixed step in seconds");
    simCommand->add_option("--clock", sim.clock, "Local clock at start, YYYY-MM-DDTHH:MM");
    bool simForce = false;
    simCommand->add_flag("--force", simForce,
                         "Replay a recording made by another version or with other content");
    AutoplayOptions autoplay;
    simCommand->add_flag("--autoplay", autoplay.enabled, "Let the built-in player play the levels");
    CLI::Option* levels =
        simCommand->add_option("--levels", autoplay.levels, "Levels the built-in player plays (default 10)");
    simCommand->add_option("--report", autoplay.report, "Draw the built-in player's run into this SVG file");
    CLI::Option* style = simCommand->add_option("--autoplay-style", autoplay.style,
                                                "How the built-in player plays: good (default) or casual");
    simCommand->add_option("--seeds", autoplay.seeds, "Play seeds A-B, one process each (with --autoplay)");
    CLI::Option* jobs =
        simCommand->add_option("--jobs", autoplay.jobs, "Processes running at once with --seeds");

    std::filesystem::path validateDir = FENWOLD_CONTENT_DIR;
    CLI::App* validate = app.add_subcommand("validate-content", "Check the content files and exit");
    validate->add_option("dir", validateDir, "Content folder");

    PlayOptions playOptions;
    playOptions.sim.contentDir = FENWOLD_CONTENT_DIR;
    // Here an empty script means that none was given, unlike `sim`, where "-" stands for standard
    // input. The tests after parsing rely on it.
    playOptions.sim.script.clear();
    CLI::App* play = app.add_subcommand("play", "Open the game window");
    play->add_option("--data-dir", playOptions.sim.dataDir,
                     "Folder of the save file (default: the user's data folder)");
    play->add_option("--content", playOptions.sim.contentDir, "Content folder");
    play->add_option("--seed", playOptions.sim.seed, "Seed of the random numbers");
    play->add_option("--clock", playOptions.sim.clock, "Local clock at start, YYYY-MM-DDTHH:MM");
    play->add_option("--script", playOptions.sim.script, "A fenwold sim script to run first");
    play->add_option("--size", playOptions.size, "Window size WxH (wins over the saved one)");
    play->add_flag("--fullscreen", playOptions.fullscreen, "Start fullscreen");
    play->add_option("--screenshot", playOptions.screenshot, "Write a PNG after the frames, then exit");
    play->add_option("--frames", playOptions.frames, "Frames to draw before --screenshot (1 to 100000)");
    play->add_option("--record", playOptions.record, "Write the game as it is played into this script");
    play->add_option("--replay", playOptions.replay, "Show a recording (or any script) in the window");
    play->add_flag("--force", playOptions.force, "Replay a recording made by another version or content");

    // The library also throws for `--help`, where `exit` prints the text and returns 0. Its
    // various error codes all become 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (*simCommand) {
        // The counts are known only after parsing, so the flags are filled here and not where the
        // options are declared.
        autoplay.levelsGiven = levels->count() > 0;
        autoplay.styleGiven = style->count() > 0;
        autoplay.jobsGiven = jobs->count() > 0;
        autoplay.seedGiven = seed->count() > 0;
        return RunSim(sim, autoplay, simForce);
    }
    if (*validate) {
        return RunValidate(validateDir);
    }
    if (*play) {
        if (playOptions.frames < 1 || playOptions.frames > 100000) {
            std::cerr << "--frames " << playOptions.frames << ": expected a count from 1 to 100000\n";
            return 2;
        }
        // Each of the three decides what drives the game, so at most one may be set: a script with
        // a recording counts 2 and is refused.
        const int exclusive = int(!playOptions.sim.script.empty()) + int(!playOptions.record.empty()) +
                              int(!playOptions.replay.empty());
        if (exclusive > 1) {
            std::cerr << "--script, --record and --replay go one at a time\n";
            return 2;
        }
        if (!playOptions.record.empty() && !playOptions.screenshot.empty()) {
            std::cerr << "--record goes with a game played in the window, not with --screenshot\n";
            return 2;
        }
        if (!playOptions.sim.script.empty()) {
            if (auto error = CheckSimOptions(playOptions.sim)) {
                std::cerr << *error << '\n';
                return 2;
            }
        }
        // Tested after the options, so a wrong option gives 2 in a build without a window too.
        // Exit code 1 keeps this case apart from those.
        if (!playCommand) {
            std::cerr << "fenwold play: this build has no game window (it needs libsdl2-dev, libepoxy-dev "
                         "and libstb-dev); play headless with: fenwold sim --script FILE|- (or --autoplay, "
                         "the built-in player)\n";
            return 1;
        }
        return playCommand(playOptions);
    }
    return 0;
}

} // namespace Fenwold
