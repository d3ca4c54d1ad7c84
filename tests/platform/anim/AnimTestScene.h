#pragma once

// A scene stepped by a frame loop with the animation service, on fresh clocks.

#include "platform/anim/AnimationService.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Fenwold::Testing {

class AnimSceneTest : public ::testing::Test {
protected:
    AnimSceneTest() {
        Time::Reset();
        loop.AddService(&animation);
    }
    ~AnimSceneTest() override { Time::Reset(); }

    static constexpr float FrameDt = 1.0f / 60.0f;

    void Frame(float dt = FrameDt) { loop.RunFrame(dt); }
    void Frames(int n, float dt = FrameDt) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame(dt);
        }
    }

    Scene scene;
    FrameLoop loop{scene};
    AnimationService animation{scene};
};

} // namespace Fenwold::Testing
