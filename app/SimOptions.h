#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Fenwold {

// The settings of one headless run (`fenwold sim`).
struct SimOptions {
    // Empty: the default persistent data folder.
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::uint32_t seed = 1;
    // A file, or "-" for standard input.
    std::string script = "-";
    float frameDt = 1.0f / 60.0f;
    float fixedDt = 0.02f;
    // The local clock at start ("YYYY-MM-DDTHH:MM"); the real clock when empty.
    std::string clock;
};

} // namespace Fenwold
