#pragma once

#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManagerStatics.h"
#include "game/ui/AnimationTextUI.h"
#include "platform/loop/Time.h"
#include "platform/storage/Storage.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace Fenwold::Testing {

// One test's process: a new temporary data folder, and the save record, the controller's
// statics, the count-up host and the clocks back at their start. A fixture calls Begin in SetUp (under
// ASSERT_TRUE) and End in TearDown.
class FreshProcess {
public:
    bool Begin(const std::string& tag) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("fenwold-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            return false;
        }
        _folder = pattern;
        PlayerDataManager::SetCreatureLookup(nullptr);
        PlayerDataManager::Reset();
        GameManagerStatics::Reset();
        AnimationTextUI::Reset();
        Time::Reset();
        return Storage::SetDataFolder(_folder);
    }
    void End() {
        PlayerDataManager::Reset();
        GameManagerStatics::Reset();
        AnimationTextUI::Reset();
        Time::Reset();
        if (!_folder.empty()) {
            std::filesystem::remove_all(_folder);
        }
    }
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

} // namespace Fenwold::Testing
