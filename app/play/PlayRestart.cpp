/*
 * Replaces the running game with a freshly booted one, in a fixed order: flush, prepare, tear
 * down, boot.
 */
#include "app/play/PlayRestart.h"

#include "app/RecordingStart.h"
#include "app/SimRunner.h"
#include "game/data/PlayerDataManager.h"

#include <iostream>

namespace Fenwold {

GameHost* RestartForRecording(std::unique_ptr<SimRunner>& sim, const SimOptions& options,
                              RecordingHeader& header) {
    // Comes before Prepare, so the new start is taken from the flushed save.
    PlayerDataManager::Flush();
    SimOptions again = options;
    again.clock.clear();
    again.script.clear();
    std::string error;
    const std::optional<RecordingHeader> start = RecordingStart::Prepare(again, error);
    if (!start) {
        std::cerr << error << '\n';
        return nullptr;
    }
    header = *start;
    // The old runner is destroyed before its successor is built.
    sim.reset();
    sim = std::make_unique<SimRunner>(again);
    if (sim->Boot(std::cerr) != 0) {
        sim.reset();
        return nullptr;
    }
    return &sim->host();
}

} // namespace Fenwold
