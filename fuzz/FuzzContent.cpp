/*
 * Loads the game content from the source tree on first use and keeps it until the process exits.
 * Each function-local static pulls in the one it depends on, from the source root to the content
 * folder to the loaded config.
 */
#include "fuzz/FuzzContent.h"

#include "game/content/ContentLoader.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Fenwold {

namespace {

std::shared_ptr<const ConfigMaster> LoadShipped() {
    ContentLoader::Result loaded = ContentLoader::Load(FuzzContent::Folder());
    if (!loaded.Ok()) {
        for (const std::string& line : loaded.errors) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::fprintf(stderr, "fuzz: the shipped content does not load\n");
        std::abort();
    }
    return loaded.config;
}

} // namespace

const std::filesystem::path& FuzzContent::SourceRoot() {
    static const std::filesystem::path root = FENWOLD_SOURCE_DIR;
    return root;
}

const std::filesystem::path& FuzzContent::Folder() {
    static const std::filesystem::path folder = SourceRoot() / "content";
    return folder;
}

const ConfigMaster& FuzzContent::Config() {
    static const std::shared_ptr<const ConfigMaster> config = LoadShipped();
    return *config;
}

// The lookup captures a plain pointer, which stays valid because the static in Config() holds the
// shared pointer.
CreatureLookup FuzzContent::Lookup() {
    const ConfigMaster* config = &Config();
    return [config](std::string_view id) { return config->FindCreature(id); };
}

} // namespace Fenwold
