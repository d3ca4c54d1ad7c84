/*
 * Collects what a game is about to start from into a header: version, content hash, seed, clock,
 * step lengths and the bytes of the save files. It reads the save files as they are at the time of
 * the call, so it has to run before the game writes to them.
 */
#include "app/RecordingStart.h"

#include "app/ContentHash.h"
#include "app/ReplayStart.h"
#include "app/TerminalText.h"
#include "platform/storage/Storage.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace Fenwold {

namespace {

// A missing file gives nothing, which the header writes as "none"; an empty file gives an empty
// string, a different state.
std::optional<std::string> FileBytes(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

std::optional<RecordingHeader> RecordingStart::Prepare(SimOptions& options, std::string& error) {
    RecordingHeader header;
    header.version = ReplayStart::Version();
    // Done before options is touched, so a failure leaves the caller's clock as it was.
    const std::optional<std::string> content = ContentHash::Of(options.contentDir);
    if (!content) {
        error = "--content " + TerminalText::Escape(options.contentDir.string()) +
                ": cannot read the content folder";
        return std::nullopt;
    }
    header.content = *content;
    header.seed = options.seed;
    if (options.clock.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[32] = {};
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
        // Written back to the caller's options, so the run and the header share one start time
        // instead of reading the clock twice.
        options.clock = text;
    }
    header.clock = options.clock;
    header.frameDt = options.frameDt;
    header.fixedDt = options.fixedDt;
    const std::filesystem::path folder =
        options.dataDir.empty() ? Storage::DefaultDataFolder() : options.dataDir;
    header.save = FileBytes(folder / "save.json");
    header.backup = FileBytes(folder / "save.json.bak");
    return header;
}

} // namespace Fenwold
