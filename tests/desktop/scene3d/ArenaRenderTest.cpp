#include "desktop/scene3d/OffscreenScene.h"
#include "game/support/GameSceneFixture.h"

#include "game/arena/Arena.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/Cortege.h"
#include "game/arena/PreparationGame.h"
#include "game/arena/StageConfig.h"
#include "game/core/ManagerContainer.h"
#include "game/flow/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/render/Renderer.h"

using namespace Fenwold;

namespace {

// The real arena of the shipped content, run past its intro to the convoy's drive, drawn
// through its own camera.
class ArenaRenderTest : public Testing::OffscreenSceneOf<Testing::GameSceneFixture> {
protected:
    void SetUp() override {
        OffscreenSceneOf::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Boot();
        game->OnTapToPlay();
        // The intro ride, then the run (see the game manager's tests for the timings).
        for (int i = 0; i < 900 && GameManager::State != GameState::Move; ++i) {
            Frames(1);
        }
        ASSERT_EQ(GameManager::State, GameState::Move);
        camera = Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        // The lobby's cortege stand stays where the convoy starts, 1.8 times its size, and
        // would hide it; it never moves, so it goes for these pictures.
        if (Cortege* stand = container->PreparationGame()->GetCortege()) {
            stand->node().SetActive(false);
        }
    }

    // The road's road-coloured share: its colour is brown, red over green over blue,
    // where the grass is green over red and the sky blue over red.
    static bool RoadColoured(const glm::ivec4& p) { return p.r > p.g + 4 && p.g > p.b + 4; }

    Camera* camera = nullptr;
};

TEST_F(ArenaRenderTest, TheRoadsColourLiesAlongItsProjectedPathAndNotBesideIt) {
    Render(*scene);
    const StageConfig* stage = container->Arena()->StageCurrent();
    ASSERT_NE(stage, nullptr);
    const BezierFullPatth* road = stage->GetBezierFullPatth();
    ASSERT_NE(road, nullptr);
    int onRoad = 0, onRoadColoured = 0, beside = 0, besideColoured = 0;
    for (const BezierPath& path : road->Paths()) {
        for (int i = 0; i <= 40; ++i) {
            const float t = float(i) / 40.0f;
            const glm::vec3 centre = path.GetPoint(t);
            glm::vec3 along = path.GetFirstDerivative(t);
            along.y = 0.0f;
            if (glm::length(along) < 1e-4f) {
                continue;
            }
            along = glm::normalize(along);
            const glm::vec3 across(along.z, 0.0f, -along.x);
            const glm::vec3 p = camera->WorldToScreenPoint(centre);
            if (p.z > 0.0f && Inside(p)) {
                ++onRoad;
                onRoadColoured += RoadColoured(Pixel(int(p.x), int(p.y))) ? 1 : 0;
            }
            // Twice the road's width out to either side: grass.
            for (float side : {-16.0f, 16.0f}) {
                const glm::vec3 q = camera->WorldToScreenPoint(centre + side * across);
                if (q.z > 0.0f && Inside(q)) {
                    ++beside;
                    besideColoured += RoadColoured(Pixel(int(q.x), int(q.y))) ? 1 : 0;
                }
            }
        }
    }
    ASSERT_GT(onRoad, 10) << "the camera sees the road";
    // The convoy and the units stand on parts of it.
    EXPECT_GT(onRoadColoured, onRoad * 7 / 10) << onRoadColoured << " of " << onRoad;
    ASSERT_GT(beside, 10);
    EXPECT_LT(besideColoured, beside / 5) << besideColoured << " of " << beside;
    EXPECT_EQ(renderer().lastFrame().missingMeshes, 0u) << "every mesh name of the content has a shape";
    EXPECT_LT(renderer().lastFrame().drawCalls, 60u)
        << "batched: " << renderer().lastFrame().instances << " models";
}

TEST_F(ArenaRenderTest, TheConvoysPixelsMoveBetweenTwoFrames) {
    Cortege* cortege = container->Arena()->CortegeInGame();
    ASSERT_NE(cortege, nullptr);
    // The convoy's pixels: those the frame has and a frame without it lacks.
    auto convoyPixels = [&] {
        Render(*scene);
        const std::vector<std::uint8_t> with = pixels();
        // Its renderers off, not its node: that would end the drive.
        const std::vector<Renderer*> parts = cortege->node().GetComponentsInChildren<Renderer>();
        for (Renderer* r : parts) {
            r->SetEnabled(false);
        }
        Render(*scene);
        for (Renderer* r : parts) {
            r->SetEnabled(true);
        }
        const std::vector<std::uint8_t> without = pixels();
        std::vector<glm::ivec2> found;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const std::size_t i = (std::size_t(y) * Width + std::size_t(x)) * 4;
                if (std::abs(int(with[i]) - int(without[i])) +
                        std::abs(int(with[i + 1]) - int(without[i + 1])) >
                    30) {
                    found.push_back({x, y});
                }
            }
        }
        return found;
    };
    const glm::vec3 start = cortege->node().position();
    const std::vector<glm::ivec2> before = convoyPixels();
    const glm::vec3 screenBefore = camera->WorldToScreenPoint(start);
    Frames(45);
    const glm::vec3 end = cortege->node().position();
    ASSERT_GT(glm::distance(start, end), 1.0f) << "the convoy drives";
    const std::vector<glm::ivec2> after = convoyPixels();
    ASSERT_GT(before.size(), 100u) << "the convoy is on screen";
    ASSERT_GT(after.size(), 100u);
    // The camera follows it, so compare the pixels against the world: either they moved on
    // screen, or the ground under them did. Here: the sets differ.
    std::size_t same = 0;
    std::vector<bool> mask(std::size_t(Width * Height), false);
    for (const glm::ivec2& p : before) {
        mask[std::size_t(p.y * Width + p.x)] = true;
    }
    for (const glm::ivec2& p : after) {
        same += mask[std::size_t(p.y * Width + p.x)] ? 1 : 0;
    }
    const glm::vec3 screenAfter = camera->WorldToScreenPoint(end);
    EXPECT_LT(same, std::min(before.size(), after.size()) * 9 / 10)
        << "screen position " << screenBefore.x << "," << screenBefore.y << " -> " << screenAfter.x << ","
        << screenAfter.y;
}

} // namespace
