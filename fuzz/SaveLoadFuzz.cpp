/*
 * Runs the save manager's load and flush in a fresh folder that holds one or two files cut from
 * the input, then compares the folder with what went in. The creature lookup and the clock are set
 * once for the process, while the data folder and the manager are set anew for every input. The
 * checks go from stray files, through lost bytes, to the content of the save that was written.
 */
#include "fuzz/SaveLoadFuzz.h"

#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFolder.h"
#include "game/data/PlayerDataManager.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/storage/Storage.h"

#include <algorithm>

namespace Fenwold {

namespace {

// A file as it was before the load, kept to be compared byte for byte afterwards.
struct Original {
    std::string name;
    std::string bytes;
};

// The record a text reads as when it reads without a change; nothing otherwise.
std::optional<PlayerData> PlainRecord(std::string_view text) {
    static const CreatureLookup lookup = FuzzContent::Lookup();
    std::string error;
    PlayerData::Reading reading;
    std::optional<PlayerData> record = PlayerData::FromJson(text, lookup, error, &reading);
    // Only changes rule a text out here; keys that were merely absent do not, as reading.absent is
    // not looked at.
    if (!record || !reading.changes.empty()) {
        return std::nullopt;
    }
    return record;
}

} // namespace

std::optional<std::string> SaveLoadFuzz::Check(std::string_view bytes) {
    static const bool once = [] {
        PlayerDataManager::SetCreatureLookup(FuzzContent::Lookup());
        // A fixed clock: the names of the copies kept aside do not depend on when it ran.
        LocalClock::Pin(*LocalClock::Parse("2026-12-01T10:00"));
        return true;
    }();
    (void)once;

    std::vector<Original> originals;
    const std::size_t mark = bytes.find(BackUpMark);
    // Without a mark, substr(0, npos) takes the whole input as save.json. The first mark divides
    // the files, so a later one belongs to the back-up, and a mark at the very start gives an
    // empty save.json.
    originals.push_back({std::string(PlayerDataManager::FileName), std::string(bytes.substr(0, mark))});
    if (mark != std::string_view::npos) {
        originals.push_back(
            {std::string(PlayerDataManager::BackUpName), std::string(bytes.substr(mark + 1))});
    }

    const FuzzFolder folder;
    for (const Original& file : originals) {
        folder.Write(file.name, file.bytes);
    }
    // The files have to be written and the folder set before Load, and the state of the previous
    // input dropped, or the result would not be about this input.
    Storage::SetDataFolder(folder.Path());
    PlayerDataManager::Reset();
    bool flushed = false;
    {
        const Console::Capture quiet;
        PlayerDataManager::Load();
        flushed = PlayerDataManager::Flush();
    }
    // Copied before the reset that follows, so the record played on can still be compared below.
    const PlayerData playing = PlayerDataManager::SaveFile();
    PlayerDataManager::Reset();

    const auto files = folder.Files();
    const auto find = [&files](std::string_view name) -> const std::string* {
        for (const auto& [fileName, content] : files) {
            if (fileName == name) {
                return &content;
            }
        }
        return nullptr;
    };
    for (const auto& [name, content] : files) {
        if (name.ends_with(".tmp")) {
            return "a temporary file is left: " + name;
        }
    }
    if (files.size() > 4) {
        return "one load left " + std::to_string(files.size()) + " files";
    }

    const std::string* save = find(PlayerDataManager::FileName);
    for (const Original& file : originals) {
        const std::string* now = find(file.name);
        if (now != nullptr && *now == file.bytes) {
            continue;
        }
        // The name does not matter here: a file moved aside under another name still keeps its
        // bytes.
        const bool copied = std::any_of(files.begin(), files.end(),
                                        [&file](const auto& entry) { return entry.second == file.bytes; });
        if (copied) {
            continue;
        }
        // Replaced without a copy: allowed only when the new save.json holds the same record.
        const std::optional<PlayerData> was = PlainRecord(file.bytes);
        const std::optional<PlayerData> is = save ? PlainRecord(*save) : std::nullopt;
        // This exception is for save.json alone; a back-up has to survive byte for byte under some
        // name.
        if (file.name == PlayerDataManager::FileName && was && is && *was == *is) {
            continue;
        }
        return file.name + " was " + (now ? "replaced" : "removed") +
               " and its bytes are nowhere in the folder";
    }

    // A flush that reports failure promises nothing about save.json, so its content is checked
    // only after a success.
    if (flushed) {
        if (save == nullptr) {
            return "the write succeeded and there is no save.json";
        }
        const std::optional<PlayerData> stored = PlainRecord(*save);
        if (!stored) {
            return "the save.json written does not read back plainly: " + *save;
        }
        // The reload mark is the process's own: it is read as the process left it, whatever
        // the file says, so a file that was not rewritten may hold another.
        PlayerData expected = playing;
        expected.legitReload = stored->legitReload;
        if (!(*stored == expected)) {
            return "the save.json written is not the record played on: " + *save + " against " +
                   playing.ToJson();
        }
    }
    return std::nullopt;
}

} // namespace Fenwold
