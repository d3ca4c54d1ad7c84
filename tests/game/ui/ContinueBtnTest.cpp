/*
 * Tests the pulse of the continue button by running frames and recording its scale. The first test
 * splits the recording into moving frames and still runs, then checks the rate, the limits and the
 * length of the holds. The second checks that hiding the button ends the pulse.
 */
#include "game/ui/ContinueBtn.h"
#include "game/ui/AnimationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

TEST_F(AnimationFixture, ContinueBtnPulsesBetweenItsLimitsAtTenUnitsASecondHoldingATenthAtEachEnd) {
    // Short frames keep the measurement fine: one moves the scale by 10 * 0.005 = 0.05, and a 0.1
    // s hold lasts about 20 frames.
    constexpr float Dt = 0.005f;
    Node& button = Element("Continue");
    auto& pulse = button.AddComponent<ContinueBtn>();
    pulse.scaleUP = 1.1f;
    pulse.scaleDOWN = 1.0f;

    std::vector<float> xs;
    for (int i = 0; i < 400; ++i) {
        loop->RunFrame(Dt);
        const glm::vec3 s = button.localScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z) << "all three grow together";
        xs.push_back(s.x);
    }
    EXPECT_EQ(pulse.rectTransform.Get(), button.GetComponent<RectTransform>());

    // Never past a limit by more than one frame's change.
    const float step = 10.0f * Dt;
    EXPECT_GE(*std::max_element(xs.begin(), xs.end()), 1.1f - 1e-4f);
    EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 1.1f + step + 1e-4f);
    EXPECT_LE(*std::min_element(xs.begin(), xs.end()), 1.0f + 1e-4f);
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 1.0f - step - 1e-4f);

    // Every change is one frame at the rate; every still run is a hold of about 0.1 s.
    std::vector<int> holds;
    int still = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const float change = xs[i] - xs[i - 1];
        if (change == 0.0f) {
            ++still;
            continue;
        }
        EXPECT_NEAR(std::abs(change), step, 1e-4f) << "frame " << i;
        // A hold is stored only when movement resumes, so a run cut off by the end of the
        // recording is not judged.
        if (still > 0) {
            holds.push_back(still);
        }
        still = 0;
    }
    ASSERT_GE(holds.size(), 4u) << "it pulses again and again";
    for (int hold : holds) {
        EXPECT_NEAR(hold * Dt, 0.1f, 2 * Dt);
    }
}

TEST_F(AnimationFixture, ContinueBtnStopsPulsingWhenHidden) {
    Node& button = Element("Continue");
    button.AddComponent<ContinueBtn>();
    Frames(3);
    button.SetActive(false);
    const glm::vec3 scale = button.localScale();
    Frames(30);
    // Showing the button does not restart the pulse; the scale stays where hiding froze it.
    button.SetActive(true);
    Frames(30);
    EXPECT_EQ(button.localScale(), scale);
}

} // namespace
