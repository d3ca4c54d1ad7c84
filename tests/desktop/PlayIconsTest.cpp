// The drawn icons of the game's controls and figures, painted offscreen by the real
// interface painter at the size they show at in a 540 × 960 window.

#include "app/play/PlaySprites.h"
#include "platform/desktop/UiPainter.h"
#include "platform/desktop/scene3d/OffscreenGl.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

constexpr int Size = 64;
constexpr int MaxWidth = 4 * Size;

// A sprite, and its width where it is wider than high (the settings rows).
struct IconCase {
    std::string sprite;
    int width = Size;
};
void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.sprite;
}

class PlayIcons : public ::testing::TestWithParam<IconCase> {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        gl = new OffscreenGl();
        std::string error;
        if (!gl->Create(2 * MaxWidth, Size, error)) {
            skip = error;
            return;
        }
        painter = new UiPainter();
        if (!painter->Init(FENWOLD_FONT_FILE, error)) {
            skip = error;
        }
    }
    // The context is kept to the process's end, as the front end keeps its GL library: the
    // driver's own blocks, left behind in an unloaded library, would look like leaks.
    // The picture with its icon on the left, the same without it on the right, over a
    // mid grey.
    static std::vector<std::uint8_t> Paint(const SpritePicture& picture, int width) {
        gl->Bind();
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SpritePicture plain = picture;
        plain.icon = SpritePicture::Icon::None;
        painter->Begin(gl->width(), gl->height());
        painter->AddPicture({glm::vec2(0.0f), glm::vec2(float(width), float(Size))}, picture);
        painter->AddPicture({glm::vec2(float(MaxWidth), 0.0f), glm::vec2(float(width), float(Size))}, plain);
        painter->End();
        return gl->ReadPixels();
    }

    static inline OffscreenGl* gl = nullptr;
    static inline UiPainter* painter = nullptr;
    static inline std::string skip;
};

TEST_P(PlayIcons, IsADrawnShapeInItsInkNotAFlatFill) {
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    const IconCase& c = GetParam();
    const SpritePicture picture = PlaySprites::Picture(c.sprite);
    ASSERT_NE(picture.icon, SpritePicture::Icon::None) << c.sprite << " has no icon";
    const std::vector<std::uint8_t> rgba = Paint(picture, c.width);
    int changed = 0;
    int inked = 0;
    // The icon's own square of the picture.
    const int left = std::clamp(int(picture.iconCenter.x * float(c.width)) - Size / 2, 0, c.width - Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = left; x < left + Size; ++x) {
            const std::uint8_t* with = &rgba[std::size_t((y * 2 * MaxWidth + x) * 4)];
            const std::uint8_t* without = with + std::size_t(MaxWidth) * 4;
            int difference = 0;
            int fromInk = 0;
            for (int c = 0; c < 3; ++c) {
                difference += std::abs(int(with[c]) - int(without[c]));
                fromInk += std::abs(int(with[c]) - int(picture.ink[c] * 255.0f));
            }
            changed += difference > 30 ? 1 : 0;
            inked += fromInk < 40 ? 1 : 0;
        }
    }
    const int area = Size * Size;
    // A figure: it marks a good part of the picture, not all of it, in its own colour.
    EXPECT_GT(changed, area / 12) << c.sprite;
    EXPECT_LT(changed, area * 9 / 10) << c.sprite;
    EXPECT_GT(inked, area / 20) << c.sprite;
}

// Every control and figure a player reads.
const IconCase Cases[] = {
    {"UI/Coin"},
    {"UI/Icons/Health"},
    {"UI/Icons/CortegeDamage"},
    {"UI/Icons/ArmyDamage"},
    {"UI/Icons/HealthOnBar"},
    {"UI/Icons/PowerOnBar"},
    {"UI/Icons/ArmyOnPanel"},
    {"UI/SettingsButton"},
    {"UI/Creatures"},
    {"UI/CreaturesNew"},
    {"UI/Companion"},
    {"UI/Rage/Back"},
    {"UI/Rage/Front"},
    {"UI/RotatePlace"},
    {"UI/Stages/1"},
    {"UI/Stages/2"},
    {"UI/Stages/3"},
    {"UI/Stages/4"},
    {"UI/Stages/5"},
    {"UI/Upgrades/Health"},
    {"UI/Upgrades/Damage"},
    {"UI/Upgrades/Army"},
    {"UI/ButtonSound", 233},
    {"UI/ButtonVibration", 233},
    {"UI/Finger"},
    {"UI/Cards/Locked"},
    {"UI/Progress/TowerNext"},
    {"UI/Progress/Flag"},
    {"UI/Captive"},
};

// Every control and figure a player reads.
INSTANTIATE_TEST_SUITE_P(Sprites, PlayIcons, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             std::string name;
                             for (char ch : info.param.sprite.substr(3)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace Fenwold
