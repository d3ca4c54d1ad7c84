/*
 * Brings the two save files of a data folder to given contents, or to absence, before a replay
 * begins. Restore makes the folder, then puts each file through Place, which compares what is
 * there with what is wanted, renames a differing file out of the way and only then installs the
 * new bytes. The two files are not handled as one step: when the backup fails, the save has
 * already been dealt with.
 */
#include "app/ReplayFolder.h"

#include "app/TerminalText.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>

namespace Fenwold {

namespace fs = std::filesystem;

namespace {

// An empty result has two meanings, told apart by `unreadable`: nothing has that name, or
// something has it but could not be read. symlink_status does not follow links, so a link to
// nowhere still counts as there.
std::optional<std::string> ReadFile(const fs::path& file, bool& unreadable) {
    unreadable = false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        unreadable = true;
        return std::nullopt;
    }
    return bytes;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Place(const fs::path& folder, const std::string& name, const std::optional<std::string>& wanted,
           std::ostream& notes, std::string& error) {
    const fs::path file = folder / name;
    bool unreadable = false;
    const std::optional<std::string> current = ReadFile(file, unreadable);
    std::error_code ec;
    const bool present = fs::exists(fs::symlink_status(file, ec));
    // Without the `unreadable` test, a file that cannot be read would equal a wanted absence,
    // since both are empty, and would stay in place.
    if (!unreadable && current == wanted) {
        return true;
    }
    if (present) {
        fs::path aside = folder / (name + ".before-replay-" + Stamp());
        // Two replays within one second share a stamp, so the second name tried ends in -2.
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) {
            aside = folder / (name + ".before-replay-" + Stamp() + "-" + std::to_string(n));
        }
        fs::rename(file, aside, ec);
        if (ec) {
            error = TerminalText::Escape(file.string()) + ": cannot be moved aside for the replay (" +
                    ec.message() + ")";
            return false;
        }
        notes << "the replay starts from the recording's " << name << "; the one that was in "
              << TerminalText::Escape(folder.string()) << " is kept as "
              << TerminalText::Escape(aside.filename().string()) << '\n';
    }
    if (wanted) {
        // The bytes go to a temporary name in the same folder, then take the real name by a
        // rename, so a failed write leaves no partial file under that name. The inner block closes
        // the stream before the rename.
        const fs::path temporary = folder / (name + ".replay-tmp");
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << *wanted;
            if (!out.flush()) {
                error = TerminalText::Escape(temporary.string()) + ": cannot write the recording's " + name;
                return false;
            }
        }
        fs::rename(temporary, file, ec);
        if (ec) {
            error = TerminalText::Escape(file.string()) + ": cannot write the recording's " + name + " (" +
                    ec.message() + ")";
            return false;
        }
    }
    return true;
}

} // namespace

bool ReplayFolder::Restore(const fs::path& folder, const std::optional<std::string>& save,
                           const std::optional<std::string>& backup, std::ostream& notes,
                           std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = TerminalText::Escape(folder.string()) + ": cannot create or use this folder";
        return false;
    }
    return Place(folder, "save.json", save, notes, error) &&
           Place(folder, "save.json.bak", backup, notes, error);
}

} // namespace Fenwold
