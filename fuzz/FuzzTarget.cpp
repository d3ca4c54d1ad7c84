/*
 * Holds the table of fuzz harnesses, finds one by its name and turns its seed places into file
 * paths. A table row joins a name, a check function and places relative to the source tree, and
 * the content rows share one template, instantiated for each file name. The table is a static
 * built on the first call, so the pointers Find returns stay valid until exit.
 */
#include "fuzz/FuzzTarget.h"

#include "fuzz/ContentFileFuzz.h"
#include "fuzz/DesktopSettingsFuzz.h"
#include "fuzz/SaveLoadFuzz.h"
#include "fuzz/SaveReaderFuzz.h"
#include "fuzz/ScriptLineFuzz.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Fenwold {

namespace {

// One harness per content file, each seeded with the shipped file and the tests' own.
template <const char* File> std::optional<std::string> ContentCheck(std::string_view bytes) {
    // The file name is a template argument because a Check pointer takes only the bytes; each
    // instantiation is thus a plain function that fits it.
    return ContentFileFuzz::Check(File, bytes);
}

// These are named arrays because a string literal cannot itself be a template argument, while the
// address of an array with static storage can.
constexpr char Creatures[] = "creatures.json";
constexpr char Levels[] = "levels.json";
constexpr char Progression[] = "progression.json";
constexpr char Environment[] = "environment.json";
constexpr char CortegeFile[] = "cortege.json";
constexpr char Arenas[] = "arenas.json";
constexpr char Lobby[] = "lobby.json";
constexpr char Companion[] = "companion.json";
constexpr char Ui[] = "ui.json";

} // namespace

const std::vector<FuzzTarget>& FuzzTarget::All() {
    // Every target is also seeded with the inputs that once failed it, kept in
    // tests/fixtures/fuzz/<name>/.
    static const std::vector<FuzzTarget> targets = {
        {"save_reader", SaveReaderFuzz::Check, {"fuzz/seeds/save"}},
        {"save_load", SaveLoadFuzz::Check, {"fuzz/seeds/save", "fuzz/seeds/save_load"}},
        {"content_creatures",
         ContentCheck<Creatures>,
         {"content/creatures.json", "tests/fixtures/starter-content/creatures.json"}},
        {"content_levels",
         ContentCheck<Levels>,
         {"content/levels.json", "tests/fixtures/starter-content/levels.json"}},
        {"content_progression",
         ContentCheck<Progression>,
         {"content/progression.json", "tests/fixtures/starter-content/progression.json"}},
        {"content_environment",
         ContentCheck<Environment>,
         {"content/environment.json", "tests/fixtures/starter-content/environment.json"}},
        {"content_cortege", ContentCheck<CortegeFile>, {"content/cortege.json"}},
        {"content_arenas",
         ContentCheck<Arenas>,
         {"content/arenas.json", "tests/fixtures/starter-content/arenas.json"}},
        {"content_lobby", ContentCheck<Lobby>, {"content/lobby.json"}},
        {"content_companion", ContentCheck<Companion>, {"content/companion.json"}},
        {"content_ui", ContentCheck<Ui>, {"content/ui.json"}},
        {"script_lines",
         ScriptLineFuzz::Check,
         {"content/*.sim", "docs/*.sim", "tests/fixtures/starter-content/*.sim"}},
        {"desktop_settings", DesktopSettingsFuzz::Check, {"fuzz/seeds/desktop_settings"}},
    };
    return targets;
}

// The match is exact, and an unknown name gives null, which the caller has to test.
const FuzzTarget* FuzzTarget::Find(std::string_view name) {
    const auto& all = All();
    const auto it =
        std::find_if(all.begin(), all.end(), [name](const FuzzTarget& t) { return t.name == name; });
    return it == all.end() ? nullptr : &*it;
}

std::vector<std::string> FuzzTarget::SeedFiles(const std::string& sourceRoot) const {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::vector<std::string_view> places = seeds;
    // Kept in a named string because places holds only views; a temporary would be gone before the
    // loop reads it.
    const std::string failed = "tests/fixtures/fuzz/" + std::string(name);
    places.push_back(failed);
    std::error_code error;
    for (const std::string_view place : places) {
        // "folder/*.sim": the files of the folder with that extension; a folder: all its files.
        fs::path path = fs::path(sourceRoot) / place;
        std::string extension;
        if (path.stem() == "*") {
            extension = path.extension().string();
            path = path.parent_path();
        }
        if (fs::is_regular_file(path, error)) {
            files.push_back(path.string());
            continue;
        }
        // A folder that does not exist only sets the error and yields no entries, so a target
        // without kept failures needs no folder. Subfolders are not entered.
        for (const auto& entry : fs::directory_iterator(path, error)) {
            if (entry.is_regular_file(error) &&
                (extension.empty() || entry.path().extension() == extension)) {
                files.push_back(entry.path().string());
            }
        }
    }
    // Directory order is unspecified; sorting makes the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Fenwold
