// The end screens as the window draws them, read back by their pixels: the roulette's wheel
// turns under its pointer and stops where the multiplier it pays is shown, and the penalty
// panel shows no coin. The real front end on SDL's offscreen driver, the shipped content.
#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "game/core/ManagerContainer.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/PenaltiUI.h"
#include "game/ui/Roulette.h"
#include "game/ui/RouletteWheel.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "game/ui/WinScreen.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/desktop/WindowGame.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// The first level on a new save, its first tower felled (three captives: enough), to the
// victory panel and on past its continue.
constexpr const char* ToTheRoulette = R"(tap ReadyToPlayScreen.tapToPlay
until Move max 30
tap tower 0
wait 2
tap tower 0
wait 2
tap tower 0
wait 2
tap tower 0
until WIN max 120
wait 6
tap WinScreen.victoryUI.continueBtn
)";

// The same level with no tower felled: the win does not count.
constexpr const char* ToThePenalty = R"(tap ReadyToPlayScreen.tapToPlay
until Move max 30
until WIN max 120
wait 6
tap WinScreen.victoryUI.continueBtn
)";

class EndScreenPixels : public Testing::WindowGame {
protected:
    void SetUp() override {
        WindowGame::SetUp();
        Open(Options("data"), 540, 960);
    }

    void Play(const char* script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(sim->Run(in, out, err), 0) << err.str();
    }
    UIManager* Ui() const { return sim->host().container()->UI(); }
    std::string Screen() const {
        const auto lit = Ui()->LitScreens();
        return lit.empty() ? "" : std::string(UIKinds::NameOf(*lit.front()));
    }
    // The frame drawn next, as RGB rows from the top.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgb;
        glm::vec3 At(glm::vec2 pixel) const {
            const int x = std::clamp(int(pixel.x), 0, width - 1);
            const int y = std::clamp(height - 1 - int(pixel.y), 0, height - 1);
            const unsigned char* p = &rgb[3 * (std::size_t(y) * std::size_t(width) + std::size_t(x))];
            return glm::vec3(p[0], p[1], p[2]) / 255.0f;
        }
    };
    Picture Shot() {
        const fs::path file = root / "shot.png";
        front->RequestScreenshot(file);
        Frames(1);
        Picture picture;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
        if (data) {
            picture.rgb.assign(data, data + 3 * picture.width * picture.height);
            stbi_image_free(data);
        }
        return picture;
    }
    // A node's canvas point as window pixels (origin lower-left).
    glm::vec2 Pixel(const Node& node, glm::vec2 canvasOffset = glm::vec2(0.0f)) const {
        const Canvas* canvas = RectTransform::CanvasOf(node);
        return canvas->CanvasToScreen(RectTransform::CanvasRectOf(node).center() + canvasOffset);
    }
    void Click(const Node& node) {
        const glm::vec2 at = front->PixelToWindow(Pixel(node));
        front->PushMouseButton(at, true);
        front->PushMouseButton(at, false);
    }
};

// Which sector's colour a pixel shows (its shading taken out), or -1 for none near.
int SectorOf(glm::vec3 colour, int count) {
    const auto hue = [](glm::vec3 c) { return c / std::max({c.r, c.g, c.b, 1e-3f}); };
    int best = -1;
    float nearest = 0.25f;
    for (int k = 0; k < count; ++k) {
        const float d = glm::length(hue(colour) - hue(glm::vec3(RouletteWheel::SectorColor(k, count))));
        if (d < nearest) {
            nearest = d;
            best = k;
        }
    }
    return best;
}

TEST_F(EndScreenPixels, TheWheelTurnsUnderItsPointerAndStopsWhereTheMultiplierItPaysIsShown) {
    Play(ToTheRoulette);
    Frames(2);
    ASSERT_EQ(Screen(), "WinScreen");
    WinScreen* screen = Ui()->GetScreen<WinScreen>();
    const Roulette* roulette = screen->roulette.Get();
    ASSERT_NE(roulette, nullptr);
    ASSERT_TRUE(roulette->IsRotating());
    const std::vector<int>& rewards = roulette->_rewards;
    const int count = int(rewards.size());
    const auto indexOf = [&](int multiplier) {
        return int(std::find(rewards.begin(), rewards.end(), multiplier) - rewards.begin());
    };
    const Node* pointer = nullptr;
    for (const auto& child : roulette->node().children()) {
        pointer = child->name() == "Pointer" ? child.get() : pointer;
    }
    ASSERT_NE(pointer, nullptr);
    // Just below the pointer's tip, on the wheel's face.
    const glm::vec2 under =
        Pixel(*pointer, {0.0f, -0.5f * RectTransform::CanvasRectOf(*pointer).height() - 15.0f});
    // A ring of points around the face, to see it turn.
    const glm::vec2 centre = Pixel(roulette->node());
    const float radius = 0.5f * (Pixel(roulette->node(), {0.0f, 200.0f}) - centre).y;
    const auto ring = [&](const Picture& p) {
        std::vector<int> sectors;
        for (int i = 0; i < 12; ++i) {
            const float a = glm::radians(30.0f * float(i) + 10.0f);
            sectors.push_back(SectorOf(p.At(centre + radius * glm::vec2(std::sin(a), std::cos(a))), count));
        }
        return sectors;
    };

    const Picture first = Shot();
    EXPECT_EQ(SectorOf(first.At(under), count), indexOf(roulette->GetMultiplier()));
    const std::vector<int> firstRing = ring(first);
    EXPECT_EQ(std::count(firstRing.begin(), firstRing.end(), -1), 0) << "the face is drawn all round";
    Frames(12);
    const Picture second = Shot();
    EXPECT_EQ(SectorOf(second.At(under), count), indexOf(roulette->GetMultiplier()));
    EXPECT_NE(ring(second), firstRing) << "the wheel turned between the two frames";

    const int coins = PlayerDataManager::SaveFile().coinsCount;
    Click(roulette->stopBtn->node());
    Frames(20);
    ASSERT_EQ(Screen(), "WinScreen") << "the stopped wheel is still shown";
    const int paid = GameManager::rouleteMultiplier;
    ASSERT_GT(paid, 0);
    EXPECT_EQ(PlayerDataManager::SaveFile().coinsCount, coins + (paid - 1) * GameManager::winIncome)
        << "the multiplier's extra is paid at the stop";
    const Picture stopped = Shot();
    EXPECT_EQ(SectorOf(stopped.At(under), count), indexOf(paid));
    Frames(20);
    EXPECT_EQ(ring(Shot()), ring(stopped)) << "a stopped wheel stands still";
    Frames(40);
    EXPECT_EQ(Screen(), "ReadyToPlayScreen") << "about a second later, the lobby";
}

TEST_F(EndScreenPixels, ThePenaltyPanelShowsNoCoinAndNothingOfTheSceneAroundIt) {
    Play(ToThePenalty);
    Frames(2);
    ASSERT_EQ(Screen(), "WinScreen");
    const Node& panel = Ui()->GetScreen<WinScreen>()->PenaltyUI()->node();
    ASSERT_TRUE(panel.activeInHierarchy());
    const Picture shot = Shot();
    const Canvas* canvas = RectTransform::CanvasOf(panel);
    const Rect box = RectTransform::CanvasRectOf(panel);
    const glm::vec2 low = canvas->CanvasToScreen(box.min());
    const glm::vec2 high = canvas->CanvasToScreen(box.max());
    const glm::vec3 coin = glm::vec3(255, 204, 51) / 255.0f;
    int coinPixels = 0;
    for (int y = int(low.y); y < int(high.y); y += 2) {
        for (int x = int(low.x); x < int(high.x); x += 2) {
            coinPixels += glm::length(shot.At({x, y}) - coin) < 0.12f ? 1 : 0;
        }
    }
    EXPECT_EQ(coinPixels, 0) << "moving on is free: no coin on the panel or its buttons";
    // Around the panel the backdrop alone: one colour, whatever the arena behind it held.
    const glm::vec3 backdrop = shot.At({4.0f, 4.0f});
    for (int y = 4; y < shot.height - 4; y += 37) {
        for (int x = 4; x < shot.width - 4; x += 29) {
            if (x >= int(low.x) - 30 && x <= int(high.x) + 30 && y >= int(low.y) - 30 &&
                y <= int(high.y) + 30) {
                continue;
            }
            EXPECT_LT(glm::length(shot.At({x, y}) - backdrop), 0.02f) << "at " << x << ", " << y;
        }
    }
}

} // namespace
} // namespace Fenwold
