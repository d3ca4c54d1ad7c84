#pragma once

#include <string>
#include <utility>

namespace Fenwold {

// Outcome of a navigation-mesh bake: success, or a message saying what was wrong
// ("NavBuildSettings.cellSize: expected a number > 0, got 0").
struct NavBakeStatus {
    bool ok = false;
    std::string message;

    explicit operator bool() const { return ok; }

    static NavBakeStatus Success() { return {true, {}}; }
    static NavBakeStatus Failure(std::string message) { return {false, std::move(message)}; }
};

} // namespace Fenwold
