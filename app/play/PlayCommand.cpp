#include "app/play/PlayCommand.h"

#include "app/SimRunner.h"
#include "app/TerminalText.h"
#include "app/play/PlayGame.h"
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

namespace Fenwold {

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
    if (!options.size.empty()) {
        // A size asked for on the command line is a window, not the whole screen.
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
    // The data folder is known once the game boots; F12 reads it then.
    front.screenshotFolder = options.sim.dataDir.empty() ? Storage::DefaultDataFolder() : options.sim.dataDir;
    if (!window.Open(front, error)) {
        std::cerr << error << '\n';
        return 1;
    }

    SimRunner sim(options.sim);
    if (int code = sim.Boot(std::cerr); code != 0) {
        return code;
    }
    PlayGame game(sim.host());
    window.ApplyViewport(game.scene(), game.interface());
    window.AttachDevices();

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
        code = sim.Run(*in, std::cout, std::cerr);
        if (code != 0) {
            return code;
        }
    }

    if (screenshotRun) {
        // The run's own frame length: the same options and script give the same picture.
        for (long frame = 1; frame <= options.frames; ++frame) {
            if (frame == options.frames) {
                window.RequestScreenshot(options.screenshot);
            }
            if (!window.Frame(game, options.sim.frameDt)) {
                break;
            }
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
        if (!kept.Save(settingsFile, error)) {
            std::cerr << "fenwold play: the window settings were not kept: " << TerminalText::Escape(error)
                      << '\n';
        }
    }

    PlayerDataManager::FlushAtExit();
    if (PlayerDataManager::SaveFailed()) {
        std::cerr << "the save record could not be written to "
                  << TerminalText::Escape(Storage::PathOf(PlayerDataManager::FileName).string()) << '\n';
        return code != 0 ? code : 3;
    }
    return code;
}

} // namespace Fenwold
