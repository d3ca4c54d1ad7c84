#include "app/play/PlayCommand.h"

#include "app/RecordingStart.h"
#include "app/ReplayStart.h"
#include "app/ScriptReader.h"
#include "app/SimRunner.h"
#include "app/TemporaryFolder.h"
#include "app/TerminalText.h"
#include "app/play/PlayGame.h"
#include "app/play/PlayRestart.h"
#include "app/play/PlaySounds.h"
#include "app/play/PlaySprites.h"
#include "game/data/PlayerDataManager.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/loop/Time.h"
#include "platform/storage/Storage.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Fenwold {

namespace {

// The first `view W H` of a recording: the window opens at that size, so the replay's
// frames are drawn as they were played.
std::optional<glm::ivec2> FirstView(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool tooLong = false;
    for (int lines = 0; lines < 64 && ScriptReader::ReadLine(in, line, tooLong); ++lines) {
        const std::vector<std::string_view> words = ScriptReader::Words(line);
        if (!words.empty() && words[0] == "view") {
            const auto size = ScriptReader::View(words);
            return size.value ? std::optional<glm::ivec2>(glm::ivec2(size.value->width, size.value->height))
                              : std::nullopt;
        }
        if (!words.empty()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int SaveFailure(int code) {
    PlayerDataManager::FlushAtExit();
    if (PlayerDataManager::SaveFailed()) {
        std::cerr << "the save record could not be written to "
                  << TerminalText::Escape(Storage::PathOf(PlayerDataManager::FileName).string()) << '\n';
        return code != 0 ? code : 3;
    }
    return code;
}

} // namespace

int RunPlay(const PlayOptions& options) {
    const std::filesystem::path settingsFile = DesktopSettings::DefaultFile();
    std::vector<std::string> warnings;
    FrontEnd::Options front;
    front.settings = DesktopSettings::Load(settingsFile, warnings);
    for (const std::string& warning : warnings) {
        std::cerr << TerminalText::Escape(warning) << '\n';
    }
    if (!options.size.empty() &&
        !DesktopSettings::ParseSize(options.size, front.settings.width, front.settings.height)) {
        std::cerr << "--size " << TerminalText::Escape(options.size) << ": expected WxH, each from "
                  << DesktopSettings::MinSize << " to " << DesktopSettings::MaxSize << '\n';
        return 2;
    }
    SimOptions run = options.sim;

    // A replay starts as its recording did: its header is checked and its save restored
    // before anything boots.
    std::unique_ptr<std::ifstream> replay;
    TemporaryFolder replayFolder;
    long replayFirstLine = 1;
    if (!options.replay.empty()) {
        replay = std::make_unique<std::ifstream>(options.replay, std::ios::binary);
        if (!*replay) {
            std::cerr << "--replay " << TerminalText::Escape(options.replay) << ": cannot read this file\n";
            return 2;
        }
        const ReplayStart::Result start =
            ReplayStart::Prepare(*replay, run, options.force, replayFolder, std::cerr);
        if (start.code != 0) {
            return start.code;
        }
        replayFirstLine = start.firstLine;
        if (const std::optional<glm::ivec2> view = FirstView(options.replay); view && options.size.empty()) {
            front.settings.width = view->x;
            front.settings.height = view->y;
        }
    }
    std::optional<RecordingHeader> recordHeader;
    if (!options.record.empty()) {
        std::string error;
        recordHeader = RecordingStart::Prepare(run, error);
        if (!recordHeader) {
            std::cerr << error << '\n';
            return 2;
        }
    }

    if (!options.size.empty() || (replay && front.settings.width > 0)) {
        // A size asked for (or a replay's) is a window, not the whole screen.
        front.settings.fullscreen = false;
    }
    if (options.fullscreen) {
        front.settings.fullscreen = true;
    }
    const bool screenshotRun = !options.screenshot.empty();

    FrontEnd window;
    std::string error;
    front.pictures = PlaySprites::Picture;
    // A picture run is heard only where an audio driver is named (the disk driver records
    // it); elsewhere it would only wake the sound system, and its complaints on a machine
    // without a sound card.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!screenshotRun || (driver && *driver)) {
        front.sounds = PlaySounds::Recipe;
        front.preloadSounds = PlaySounds::Names();
    }
    // Sounds are placed on the game's unscaled clock: a pause or a slowed game keeps them
    // where the game made them.
    front.clock = [] { return Time::unscaledTime(); };
    const std::filesystem::path dataFolder = run.dataDir.empty() ? Storage::DefaultDataFolder() : run.dataDir;
    // The data folder is known once the game boots; F12 and F9 write there.
    front.screenshotFolder = dataFolder;
    if (!window.Open(front, error)) {
        std::cerr << error << '\n';
        return 1;
    }

    auto sim = std::make_unique<SimRunner>(run);
    if (int code = sim->Boot(std::cerr); code != 0) {
        return code;
    }
    PlayGame game(sim->host());
    window.ApplyViewport(game.scene(), game.interface());
    window.AttachDevices();
    // Portraits come from the running game's content, also after an F9 restart.
    window.SetPortraitModel([&sim](Scene& scene, const std::string& sprite) {
        return PlaySprites::PortraitModel(*sim->host().config(), scene, sprite);
    });
    if (recordHeader) {
        if (!game.StartRecording(options.record, *recordHeader, error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }
    // F9: a recording from a fresh start of the game on the save as it stands.
    game.AllowRecording(dataFolder, [&](RecordingHeader& header) {
        GameHost* host = RestartForRecording(sim, run, header);
        window.AttachDevices();
        return host;
    });
    if (replay) {
        game.StartReplay(
            std::make_unique<Replayer>(*sim, std::move(replay), replayFirstLine, std::cout, std::cerr));
    }

    int code = 0;
    if (!options.sim.script.empty()) {
        std::ifstream script;
        std::istream* in = &std::cin;
        if (options.sim.script != "-") {
            script.open(options.sim.script);
            if (!script) {
                std::cerr << "--script " << TerminalText::Escape(options.sim.script)
                          << ": cannot read this file\n";
                return 2;
            }
            in = &script;
        }
        code = sim->Run(*in, std::cout, std::cerr);
        if (code != 0) {
            return code;
        }
    }

    if (screenshotRun) {
        // The run's own frame length: the same options and script give the same picture. A
        // replay's frames before the pictured one run undrawn.
        long first = 1;
        if (game.replayer()) {
            game.RunReplayFrames(options.frames - 1);
            first = options.frames;
        }
        for (long frame = first; frame <= options.frames; ++frame) {
            if (frame == options.frames) {
                window.RequestScreenshot(options.screenshot);
            }
            if (!window.Frame(game, run.frameDt)) {
                break;
            }
        }
        if (Replayer* replayer = game.replayer()) {
            replayer->RunLinesToNextFrame();
        }
        if (window.screenshotFailed(error) || window.lastScreenshot().empty()) {
            if (window.lastScreenshot().empty() && error.empty()) {
                std::cerr << "fenwold play: the window was closed before the picture was taken\n";
            }
            code = 1;
        }
    } else {
        window.Run(game);
        const DesktopSettings kept = window.Settings();
        // A replay's window took the recording's size, not the player's choice.
        if (!game.replayer() && !kept.Save(settingsFile, error)) {
            std::cerr << "fenwold play: the window settings were not kept: " << TerminalText::Escape(error)
                      << '\n';
        }
    }
    game.StopRecording();
    if (code == 0 && game.replayer()) {
        code = game.replayer()->code();
    }
    return SaveFailure(code);
}

} // namespace Fenwold
