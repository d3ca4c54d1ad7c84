#pragma once

#include "app/AutoPlayer.h"

#include <string>
#include <vector>

namespace Fenwold {

// The picture of a bot run (`--report FILE.svg`), for a designer to see the balance at a
// glance: banked coins as a line, one bar per level for the cortege's health left (green a
// counted win, amber a win short of captives, red a loss), and a band naming the arena and
// stage of each level.
class BalanceReport {
public:
    static std::string Svg(const std::vector<AutoPlayer::LevelResult>& levels,
                           const std::vector<std::string>& arenaNames);
};

} // namespace Fenwold
