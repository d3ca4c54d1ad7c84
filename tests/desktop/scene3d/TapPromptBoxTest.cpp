// The box the arena screen keeps a tap prompt in holds the prompt as the renderer really
// draws it: each world text, drawn alone from the arena camera's angle, lights no pixel
// outside TapPromptClearance::BoxOf.
#include "desktop/scene3d/OffscreenScene.h"
#include "game/ui/TapPromptClearance.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/support/CaseNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwold;

namespace {

struct PromptCase {
    std::string name;
    std::string text;
    float fontSize;
    glm::vec3 at;
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.name;
}

class TapPromptBox : public Testing::OffscreenScene, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(TapPromptBox, HoldsEveryPixelTheRendererDrawsOfThePrompt) {
    const PromptCase& c = GetParam();
    Scene scene;
    // The arena camera's framing: behind and above, looking down at the road.
    Node& eye = scene.CreateRoot("Camera");
    eye.SetPosition({0.0f, 13.0f, -11.0f});
    eye.LookAt(glm::vec3(0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    Canvas& canvas = scene.CreateRoot("Canvas").AddComponent<Canvas>();
    canvas.SetPixelRect({glm::vec2(0.0f), glm::vec2(float(Width), float(Height))});
    Node& prompt = scene.CreateRoot("Prompt");
    prompt.SetPosition(c.at);
    WorldText& text = prompt.AddComponent<WorldText>();
    text.text = c.text;
    text.fontSize = c.fontSize;
    Render(scene);
    ASSERT_EQ(camera.pixelWidth(), Width);

    const std::optional<Rect> box = TapPromptClearance::BoxOf(text, camera, canvas);
    ASSERT_TRUE(box.has_value());
    const Rect pixels =
        Rect::FromMinMax(canvas.CanvasToScreen(box->min()), canvas.CanvasToScreen(box->max()));
    int lit = 0;
    int outside = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (IsBackground(Pixel(x, y))) {
                continue;
            }
            ++lit;
            const glm::vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
            outside += pixels.Contains(centre) ? 0 : 1;
        }
    }
    EXPECT_GT(lit, 20) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "of " << lit << " lit pixels, box " << pixels.min().x << ", " << pixels.min().y
                          << " .. " << pixels.max().x << ", " << pixels.max().y;
    // And not much larger than the text: a box far too big would push prompts far away.
    EXPECT_LT(pixels.width() * pixels.height(), 12.0f * float(lit) + 400.0f);
    scene.Clear();
}

INSTANTIATE_TEST_SUITE_P(Prompts, TapPromptBox,
                         ::testing::Values(PromptCase{"Tower", "TAP", 1.2f, {0.0f, 3.0f, 2.0f}},
                                           PromptCase{"Squad5", "TAP x5", 0.8f, {-2.0f, 3.0f, 4.0f}},
                                           PromptCase{"Squad12", "TAP x12", 0.8f, {2.5f, 3.0f, 0.0f}},
                                           PromptCase{"Squad100", "TAP x100", 0.8f, {0.0f, 3.0f, 3.0f}}),
                         Testing::NameOfCase());

} // namespace
