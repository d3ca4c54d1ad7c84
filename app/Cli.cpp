#include "app/Cli.h"

#include "app/AutoPlayer.h"
#include "app/BalanceReport.h"
#include "app/ContentErrors.h"
#include "app/ReplayStart.h"
#include "app/SimRunner.h"
#include "app/TemporaryFolder.h"
#include "game/content/ContentLoader.h"
#include "game/content/UiLayoutJson.h"
#include "game/data/ConfigMaster.h"
#include "platform/core/Console.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#ifndef FENWOLD_CONTENT_DIR
#define FENWOLD_CONTENT_DIR "content"
#endif

namespace Fenwold {

namespace {

struct AutoplayOptions {
    bool enabled = false;
    int levels = 10;
    bool levelsGiven = false;
    std::string report;
};

// Frames and fixed steps from a thousandth of a second to a second: shorter ones would
// make every bounded wait a very long run, longer ones are clamped by the frame loop anyway.
constexpr float MinStepSeconds = 0.001f;
constexpr float MaxStepSeconds = 1.0f;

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
    if (auto error = CheckStep("--frame-dt", options.frameDt)) {
        return error;
    }
    if (auto error = CheckStep("--fixed-dt", options.fixedDt)) {
        return error;
    }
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
int RunAutoplay(SimRunner& sim, int levels, const std::string& report) {
    AutoPlayer bot(sim);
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
        if (held) {
            const std::vector<Console::Line> lines = held->Lines();
            held.reset();
            for (const Console::Line& line : lines) {
                if (line.level != Console::Level::Info) {
                    Console::Write(line.level, line.text);
                }
            }
        }
    }
    if (!report.empty()) {
        std::vector<std::string> arenas;
        for (const ArenaData& arena : sim.host().config()->arenas) {
            arenas.push_back(arena.name);
        }
        std::ofstream file(report, std::ios::binary | std::ios::trunc);
        file << BalanceReport::Svg(bot.Results(), arenas);
        if (!file.flush()) {
            std::cerr << "--report " << report << ": cannot write this file\n";
            return code != 0 ? code : 2;
        }
    }
    return code;
}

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
    if (autoplay.enabled) {
        SimRunner sim(options);
        if (int code = sim.Boot(std::cerr); code != 0) {
            return code;
        }
        return RunAutoplay(sim, autoplay.levels, autoplay.report);
    }
    std::ifstream file;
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
    TemporaryFolder temporary;
    const ReplayStart::Result start = ReplayStart::Prepare(*script, run, force, temporary, std::cerr);
    if (start.code != 0) {
        return start.code;
    }
    if (auto error = CheckSimOptions(run)) {
        std::cerr << "line " << start.firstLine - 1 << ": " << *error << '\n';
        return 2;
    }
    SimRunner sim(run);
    if (int code = sim.Boot(std::cerr); code != 0) {
        return code;
    }
    return sim.Run(*script, std::cout, std::cerr, start.firstLine);
}

int RunValidate(const std::filesystem::path& dir) {
    std::vector<std::string> errors = ContentLoader::Validate(dir);
    // The interface layout is content too, loaded by the scene build rather than the loader.
    for (std::string& line : UiLayoutJson::Load(dir).errors) {
        errors.push_back(std::move(line));
    }
    ContentErrors::Print(errors, std::cerr);
    if (!errors.empty()) {
        return 2;
    }
    std::cout << dir.string() << ": content is valid\n";
    return 0;
}

} // namespace

int RunCli(int argc, char** argv, PlayCommand playCommand) {
    CLI::App app{"Fenwold: the lobby, the merge board and the arena convoy"};
    app.require_subcommand(1);

    SimOptions sim;
    sim.contentDir = FENWOLD_CONTENT_DIR;
    CLI::App* simCommand = app.add_subcommand("sim", "Run the game headless from a script");
    simCommand->add_option("--data-dir", sim.dataDir,
                           "Folder of the save file (default: the user's data folder)");
    simCommand->add_option("--content", sim.contentDir, "Content folder");
    simCommand->add_option("--seed", sim.seed, "Seed of the random numbers");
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

    std::filesystem::path validateDir = FENWOLD_CONTENT_DIR;
    CLI::App* validate = app.add_subcommand("validate-content", "Check the content files and exit");
    validate->add_option("dir", validateDir, "Content folder");

    PlayOptions playOptions;
    playOptions.sim.contentDir = FENWOLD_CONTENT_DIR;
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (*simCommand) {
        autoplay.levelsGiven = levels->count() > 0;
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
        if (!playCommand) {
            std::cerr << "fenwold play: this build has no game window (it needs libsdl2-dev, libepoxy-dev "
                         "and libstb-dev); play headless with: fenwold sim --script FILE|-\n";
            return 1;
        }
        return playCommand(playOptions);
    }
    return 0;
}

} // namespace Fenwold
