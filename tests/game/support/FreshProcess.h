#pragma once

#include "game/content/GameHost.h"
#include "platform/anim/AnimatedComponent.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Fenwold::Testing {

// One test's process: a new temporary data folder, and every process-wide value (clocks,
// random generator, layers, vibration, the save record, the coin event's subscribers, the
// controller's statics) back at its start, by the same reset a run starts with. A fixture
// calls Begin in SetUp (under ASSERT_TRUE) and End in TearDown, once its scenes are gone.
class FreshProcess {
public:
    // With a `clock`, the test runs on the local clock pinned there, and the fresh save
    // record is stamped with it.
    bool Begin(const std::string& tag, std::optional<DateTime> clock = std::nullopt) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("fenwold-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            return false;
        }
        _folder = pattern;
        GameHost::ResetProcess(clock);
        return Storage::SetDataFolder(_folder);
    }
    void End() {
        // Every scene of the test is gone by now: an animated component still about would
        // be a leak that the next test's scenes see.
        EXPECT_EQ(AnimatedComponent::LiveCount(), 0u) << "animated components outlived the test's scenes";
        GameHost::ResetProcess();
        if (!_folder.empty()) {
            std::filesystem::remove_all(_folder);
        }
    }
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

} // namespace Fenwold::Testing
