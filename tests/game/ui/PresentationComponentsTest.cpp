#include "game/ui/DepthTexture.h"
#include "game/ui/RombPlayable.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/camera/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

TEST_F(UiSceneFixture, ARombSpinsAboutItsOwnUpAxisAtFiftyFiveDegreesASecond) {
    Node& node = root->AddChild("Romb");
    // Tilted, so its own up axis is not the world's.
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    node.SetLocalRotation(tilt);
    node.AddComponent<RombPlayable>();
    const glm::vec3 up = node.up();
    Time::SetFixedDeltaTime(0.02f);
    // 50 fixed steps of 0.02 s: one second, 55 degrees.
    for (int i = 0; i < 50; ++i) {
        loop->RunFrame(0.02f);
    }
    const glm::quat expected = tilt * glm::angleAxis(glm::radians(55.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(node.localRotation(), expected)), 1.0f, 1e-5f);
    // The up axis stays where it was: no turn about the other two axes.
    EXPECT_NEAR(glm::dot(node.up(), up), 1.0f, 1e-5f);
}

TEST_F(UiSceneFixture, DepthTextureSwitchesTheCameraOnItsNodeToDepthMode) {
    Node& node = root->AddChild("Camera");
    Camera& camera = node.AddComponent<Camera>();
    auto& depth = node.AddComponent<DepthTexture>();
    ASSERT_FALSE(camera.depthTexture);
    Frames(1);
    EXPECT_EQ(depth.cam.Get(), &camera);
    EXPECT_TRUE(camera.depthTexture);
    // Without a camera there is nothing to switch.
    auto& alone = root->AddChild("Empty").AddComponent<DepthTexture>();
    Frames(1);
    EXPECT_EQ(alone.cam.Get(), nullptr);
}

} // namespace
