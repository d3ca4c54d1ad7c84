#pragma once

#include <string>
#include <vector>

namespace Fenwold {

// The lobby surroundings, changing every changeInterval levels.
struct EnvironmentConfig {
    // How many consecutive levels share one environment.
    float changeInterval = 5.0f;
    // Names of the environment templates, in the order they are reached. Never empty once
    // loaded.
    std::vector<std::string> environments;

    // The environment template for a level counted from 1: entry
    // floor((levelNumber − 1) / changeInterval), computed in single precision; the last
    // entry once that index reaches the list's size. Levels below 1 get the first entry.
    // The list must not be empty.
    const std::string& GetEnvironmentByLevel(int levelNumber) const;
};

} // namespace Fenwold
