#pragma once

#include <vector>

namespace Fenwold {

// Authored income tables. Play pays the incomes of the level entries (LevelModifiers),
// not these; they are loaded and kept for balancing tools.
struct LevelIncomeProgression {
    std::vector<int> perWin;
    std::vector<int> perLose;
    int afterMaxWin = 0;
    int afterMaxLose = 0;
};

} // namespace Fenwold
