#pragma once

// A scene on its runtime (the frame loop with the animation service), on fresh process
// values.

#include "platform/anim/AnimationService.h"
#include "platform/loop/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Fenwold::Testing {

class AnimSceneTest : public ::testing::Test {
protected:
    AnimSceneTest() { Runtime::ResetProcess(); }
    ~AnimSceneTest() override {
        runtime.reset();
        Runtime::ResetProcess();
    }

    static constexpr float FrameDt = 1.0f / 60.0f;

    void Frame(float dt = FrameDt) { runtime->RunFrame(dt); }
    void Frames(int n, float dt = FrameDt) {
        for (int i = 0; i < n; ++i) {
            runtime->RunFrame(dt);
        }
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    AnimationService& animation = runtime->animation();
};

} // namespace Fenwold::Testing
