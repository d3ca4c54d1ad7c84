/*
 * Adds a window's kind name to the open list unless it is already there.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

namespace Fenwold {

void UIManager::LightUpWindow(std::string_view kind) {
    if (std::find(_openWindows.begin(), _openWindows.end(), kind) == _openWindows.end()) {
        _openWindows.emplace_back(kind);
    }
}

} // namespace Fenwold
