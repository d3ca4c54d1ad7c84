// Baked navigation kept in a file of the data folder, read by the cache of the next process:
// the real cache, the real bake and the real file system in a temporary folder. A file that
// is damaged, foreign or stale is baked again and rewritten, and a folder that cannot be
// written costs nothing but the bake.

#include "platform/runtime/NavCacheFile.h"

#include "platform/core/Console.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Storage.h"

#include "tests/platform/nav/NavTestWorlds.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using NavTestWorlds::World;

class NavCacheFileTest : public ::testing::Test {
protected:
    NavCacheFileTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "fenwold-navcache-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        EXPECT_TRUE(Storage::SetDataFolder(_folder));
    }
    ~NavCacheFileTest() override {
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    fs::path File() const { return _folder / NavCacheFile::DefaultName; }
    std::string Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void SetBytes(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }

    // One process's cache over the file: bakes `world` into a surface, and says how many
    // bakes it ran.
    static std::uint64_t BakeInProcess(World world, NavMesh& surface) {
        NavCacheFile file;
        NavMeshCache cache;
        cache.SetStore(&file);
        EXPECT_TRUE(surface.Load(*cache.Bake(NavTestWorlds::Build(world), {})));
        return cache.Bakes();
    }

    static void ExpectSameSurface(const NavMesh& a, const NavMesh& b) {
        EXPECT_EQ(a.PolygonCount(), b.PolygonCount());
        const NavPath pa = a.CalculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
        const NavPath pb = b.CalculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
        EXPECT_EQ(pa.status, pb.status);
        EXPECT_EQ(pa.corners, pb.corners);
    }

    fs::path _folder;
};

TEST_F(NavCacheFileTest, TheNextProcessLoadsTheSurfaceBakedBeforeWithoutBaking) {
    NavMesh direct;
    ASSERT_TRUE(direct.Bake(NavTestWorlds::Build(World::Wall)));

    NavMesh first;
    EXPECT_EQ(BakeInProcess(World::Wall, first), 1u);
    ASSERT_TRUE(fs::exists(File()));
    NavMesh second;
    EXPECT_EQ(BakeInProcess(World::Wall, second), 0u) << "read from the file";
    ExpectSameSurface(second, direct);
    ExpectSameSurface(first, direct);

    // Other inputs miss the file's tile and are added to it; both are then kept.
    NavMesh island;
    EXPECT_EQ(BakeInProcess(World::Island, island), 1u);
    NavMesh again;
    EXPECT_EQ(BakeInProcess(World::Wall, again), 0u);
    EXPECT_EQ(BakeInProcess(World::Island, again), 0u);
}

TEST_F(NavCacheFileTest, ABakePreparedInTheBackgroundIsKeptOnceAskedFor) {
    {
        NavCacheFile file;
        NavMeshCache cache;
        cache.SetStore(&file);
        cache.Prepare(NavTestWorlds::Build(World::Wall), {});
        NavMesh surface;
        EXPECT_TRUE(surface.Load(*cache.Bake(NavTestWorlds::Build(World::Wall), {})));
    }
    NavMesh surface;
    EXPECT_EQ(BakeInProcess(World::Wall, surface), 0u);
}

// A file that is not a whole archive of this game's format: each is baked again, gives the
// surface a bake gives, and is replaced by a good file.
struct DamageCase {
    const char* name;
    std::function<std::string(std::string)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class NavCacheFileDamage : public NavCacheFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(NavCacheFileDamage, IsBakedAgainAndRewritten) {
    NavMesh first;
    ASSERT_EQ(BakeInProcess(World::Wall, first), 1u);
    const std::string good = Bytes();
    SetBytes(GetParam().damage(good));

    Console::Capture quiet;
    NavMesh rebaked;
    EXPECT_EQ(BakeInProcess(World::Wall, rebaked), 1u);
    ExpectSameSurface(rebaked, first);
    EXPECT_EQ(Bytes(), good);
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NavCacheFileDamage,
    ::testing::Values(
        DamageCase{"Empty", [](std::string) { return std::string(); }},
        DamageCase{"CutInTheTile", [](std::string b) { return b.substr(0, b.size() / 2); }},
        DamageCase{"CutBeforeTheChecksum", [](std::string b) { return b.substr(0, b.size() - 1); }},
        DamageCase{"AByteOfTheTileChanged",
                   [](std::string b) {
                       b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40);
                       return b;
                   }},
        DamageCase{"BytesAfterTheEnd", [](std::string b) { return b + "x"; }},
        DamageCase{"AnotherFormat",
                   [](std::string b) {
                       b[8] = char(b[8] + 1);
                       return b;
                   }},
        DamageCase{"AHugeLength",
                   [](std::string b) {
                       // The first tile's status message length, just past
                       // the header, the key and the settings.
                       const std::size_t at = 8 + 4 + 4 + 4 + 8 + 8 + 8 * 4 + 4 + 1;
                       for (std::size_t i = 0; i < 4; ++i) {
                           b[at + i] = char(0xff);
                       }
                       return b;
                   }},
        DamageCase{"NotANavFile", [](std::string) { return std::string("{\"coinsCount\":3}"); }}),
    Testing::NameOfCase());

TEST_F(NavCacheFileTest, AFolderInThePlaceOfTheFileOnlyCostsTheBake) {
    fs::create_directory(File());
    Console::Capture quiet;
    NavMesh surface;
    EXPECT_EQ(BakeInProcess(World::Wall, surface), 1u);
    EXPECT_EQ(BakeInProcess(World::Wall, surface), 1u);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(NavCacheFileTest, AFailedWriteSaysNothingAndLeavesTheOldFile) {
    NavMesh first;
    ASSERT_EQ(BakeInProcess(World::Wall, first), 1u);
    const std::string old = Bytes();
    {
        FileFaults faults;
        faults.Add({FileFaults::Call::Write, ENOSPC, "", 0, -1});
        Console::Capture quiet;
        NavMesh island;
        EXPECT_EQ(BakeInProcess(World::Island, island), 1u);
        EXPECT_GT(faults.Count(FileFaults::Call::Write), 0);
        EXPECT_TRUE(quiet.Lines().empty());
    }
    EXPECT_EQ(Bytes(), old);
    NavMesh wall;
    EXPECT_EQ(BakeInProcess(World::Wall, wall), 0u);
}

} // namespace
} // namespace Fenwold
