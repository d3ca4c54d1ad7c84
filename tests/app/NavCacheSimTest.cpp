// The stages' baked navigation kept beside the save: a start that finds it plays exactly as
// one that bakes, and a damaged file is baked again without a word, never a failed start.

#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Fenwold::Testing {
namespace {

class NavCacheSimTest : public SimTest {
protected:
    fs::path CacheFile() const { return dataDir / "navmesh.cache"; }
    // win.sim on a new save, with whatever navigation file the folder holds.
    SimRun WinOnANewSave() const {
        std::error_code ignored;
        for (const char* name : {"save.json", "save.json.bak", "analytics.jsonl"}) {
            fs::remove(dataDir / name, ignored);
        }
        return SimScriptAt(fs::path(FENWOLD_CONTENT_DIR) / "win.sim");
    }
};

TEST_F(NavCacheSimTest, AStartWithTheFileOrADamagedOnePlaysAsAStartThatBakes) {
    const SimRun baked = WinOnANewSave();
    ASSERT_EQ(baked.code, 0) << baked.err;
    ASSERT_TRUE(fs::is_regular_file(CacheFile()));
    const std::string file = ReadAll(CacheFile());

    const SimRun loaded = WinOnANewSave();
    ASSERT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_EQ(loaded.out, baked.out);
    EXPECT_EQ(loaded.err, baked.err);

    WriteAll(CacheFile(), file.substr(0, file.size() / 3) + "garbage");
    const SimRun damaged = WinOnANewSave();
    ASSERT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_EQ(damaged.out, baked.out);
    EXPECT_EQ(damaged.err, baked.err);
    EXPECT_EQ(ReadAll(CacheFile()), file) << "baked again and rewritten";
}

} // namespace
} // namespace Fenwold::Testing
