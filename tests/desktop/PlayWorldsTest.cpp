// The three worlds of the shipped arenas as a player sees them mid-fight: the real
// `fenwold play` on SDL's offscreen driver, one picture per arena, told apart by their
// ground and by their sky over the far field.

#include "app/SimHarness.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <stdlib.h>

#include <array>
#include <map>
#include <string>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
using Testing::SimRun;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const {
        return &rgb[(std::size_t(y) * std::size_t(width) + x) * 3];
    }
};

// A record at the first level of arena `arena`, the tutorial behind it, last seen at the
// clock the run starts at (so no offline income window opens).
std::string SaveAt(int arena) {
    return R"({"levelNumber":)" + std::to_string(3 * arena) + R"(,"fakeLevelNumber":)" +
           std::to_string(3 * arena + 1) + R"(,"arenaCurrent":)" + std::to_string(arena) +
           R"(,"stageCurrent":0,"coinsCount":0,"meleeBought":5,"rangedBought":0,"cortegeHealth":0,)"
           R"("cortegeLevel":0,"cortegePower":0,"armyLevel":0,"armyCount":5,"loseCount":0,"winCount":0,)"
           R"("meleePerRound":0,"rangedPerRound":0,"tutorialStarted":true,"tutorialMerged":true,)"
           R"("tutorialPurchased":true,"tutorialPassed":true,"legitReload":false,"lastLoginTime":29935320,)"
           R"("playerArmy":["Militia","Militia","Militia","Militia","Militia"],"companionTime":0,)"
           R"("lastUpgradeMelee":0,"lastUpgradeShooter":0})";
}

class PlayWorlds : public Testing::SimTest {
protected:
    Shot Arena(int arena) {
        const fs::path data = root / ("data" + std::to_string(arena));
        fs::create_directories(data);
        WriteAll(data / "save.json", SaveAt(arena));
        WriteAll(root / "fight.sim",
                 "frames 30\ntap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\nwait 3\n");
        const fs::path picture = root / ("arena" + std::to_string(arena) + ".png");
        const SimRun run =
            Fenwold("play --data-dir " + data.string() + " --clock " + Clock + " --content " +
                    std::string(FENWOLD_CONTENT_DIR) + " --size 270x480 --script " +
                    (root / "fight.sim").string() + " --screenshot " + picture.string() + " --frames 2");
        EXPECT_EQ(run.code, 0) << run.err;
        Shot shot;
        int channels = 0;
        unsigned char* pixels = stbi_load(picture.c_str(), &shot.width, &shot.height, &channels, 3);
        if (pixels) {
            shot.rgb.assign(pixels, pixels + std::size_t(shot.width) * std::size_t(shot.height) * 3);
            stbi_image_free(pixels);
        }
        return shot;
    }
    void SetUp() override {
        SimTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
};

using Rgb = std::array<int, 3>;

// The commonest colour of the picture, to a step of 16: the ground, which fills most of it.
Rgb Ground(const Shot& shot) {
    std::map<Rgb, int> counts;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            ++counts[{p[0] / 16 * 16 + 8, p[1] / 16 * 16 + 8, p[2] / 16 * 16 + 8}];
        }
    }
    Rgb best{};
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            best = colour;
        }
    }
    return best;
}

// The far field at the top of the picture, beside the interface's top bar, fading into the
// world's sky.
Rgb Far(const Shot& shot) {
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = 0; y < shot.height / 24; ++y) {
        for (int x = 0; x < shot.width / 5; ++x) {
            const unsigned char* p = shot.At(x, y);
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[c];
            }
            ++n;
        }
    }
    return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(PlayWorlds, EachArenaMidFightShowsItsOwnGroundAndSky) {
    std::vector<Rgb> grounds;
    std::vector<Rgb> far;
    for (int arena = 0; arena < 3; ++arena) {
        const Shot shot = Arena(arena);
        ASSERT_EQ(shot.width, 270) << "arena " << arena;
        grounds.push_back(Ground(shot));
        far.push_back(Far(shot));
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_GT(Distance(grounds[a], grounds[b]), 90) << "grounds of arenas " << a << " and " << b;
            EXPECT_GT(Distance(far[a], far[b]), 60) << "far fields of arenas " << a << " and " << b;
        }
    }
    // Greenmarch is green, Ashen Dunes sand, Frostmere snow.
    EXPECT_GT(grounds[0][1], grounds[0][0] + 30);
    EXPECT_GT(grounds[1][0], grounds[1][2] + 60);
    EXPECT_GT(grounds[2][2], 200);
}

} // namespace
} // namespace Fenwold
