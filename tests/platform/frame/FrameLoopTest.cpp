// The frame loop: fixed-step accumulation, the clamp and the step cap, the time scale,
// and the order of the passes in one frame.

#include "../scene/SceneFixture.h"

#include "platform/loop/Sequence.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

// The two lists pair up by index, so they must have the same length.
struct StepCase {
    const char* name;
    std::vector<float> frames; // real frame lengths, seconds
    std::vector<int> steps;    // fixed steps expected in each frame
};

class FixedSteps : public SceneTest, public ::testing::WithParamInterface<StepCase> {};

// Fixed step 0.02 s throughout.
const StepCase stepCases[] = {
    // 50 steps a second from 60 frames: five steps in every six frames.
    {"SixtyHertz",
     {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
     {0, 1, 1, 1, 1, 1, 0}},
    {"ExactlyOneStep", {0.02f, 0.02f, 0.02f, 0.02f}, {1, 1, 1, 1}},
    {"ThirtyHertz", {1 / 30.f, 1 / 30.f, 1 / 30.f, 1 / 30.f}, {1, 2, 2, 1}},
    {"SeventyFiveHertz", {1 / 75.f, 1 / 75.f, 1 / 75.f, 1 / 75.f, 1 / 75.f, 1 / 75.f}, {0, 1, 1, 0, 1, 1}},
    {"Uneven", {0.005f, 0.03f, 0.001f, 0.024f, 0.0f, 0.05f}, {0, 1, 0, 2, 0, 2}},
    {"LongFrames", {0.05f, 0.05f, 0.1f}, {2, 3, 5}},
};

std::string StepCaseName(const ::testing::TestParamInfo<StepCase>& info) {
    return info.param.name;
}

} // namespace

// Traced for "Uneven": 0.005 gives no step; 0.035 gives one and leaves 0.015; 0.016 gives none;
// 0.040 gives two and leaves nothing; 0 gives none; 0.05 gives two. "ExactlyOneStep" guards
// rounding, since the float 0.02f lies just below 0.02 and must still give a step in every frame.
TEST_P(FixedSteps, AccumulateOverUnevenFrames) {
    const StepCase& c = GetParam();
    Node& root = scene.CreateRoot("A");
    AddProbe(root, "a");
    std::vector<int> steps;
    std::vector<int> fixedUpdates;
    double frameTime = 0.0;
    for (float dt : c.frames) {
        // The log grows over the whole test, so the calls of this frame are the difference between
        // two counts.
        const std::size_t before = log.Only({"FixedUpdate"}).size();
        Frame(dt);
        frameTime += dt;
        steps.push_back(loop.lastFixedSteps());
        fixedUpdates.push_back(static_cast<int>(log.Only({"FixedUpdate"}).size() - before));
        // The fixed clock never runs ahead of game time, nor a whole step behind it.
        ASSERT_LE(Time::fixedTime(), Time::time() + 1e-6);
        // The small tolerance absorbs float rounding when a frame ends right on a step.
        ASSERT_GT(Time::fixedTime(), Time::time() - 0.02 - 1e-6);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(fixedUpdates, c.steps) << "one FixedUpdate per step";
    EXPECT_NEAR(Time::time(), frameTime, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, FixedSteps, ::testing::ValuesIn(stepCases), StepCaseName);

struct ClampCase {
    const char* name;
    float frame;
    int maxSteps;
    float timeScale;
    // For a capped frame this is steps * 0.02 and not the scaled frame length.
    float expectedDelta; // game seconds of the frame
    int expectedSteps;
};

class LongFrames : public SceneTest, public ::testing::WithParamInterface<ClampCase> {};

// The order is clamp to 1/3 s, scale, then cap. 0.25 s would need 12 steps; the cap of 8 cuts the
// frame to 8 * 0.02 = 0.16 s. In the last row 1/3 * 0.5 = 0.167 s gives 8 steps, whereas scaling
// first would give 0.5 s, clamped to 1/3 s, and 16 steps.
const ClampCase clampCases[] = {
    // A capped frame is shortened to the steps it ran: the clocks stay together.
    {"ClampedToAThirdAndCappedAtEight", 1.0f, 8, 1.0f, 0.16f, 8},
    {"ClampedWithoutCap", 1.0f, 100, 1.0f, 1.0f / 3.0f, 16},
    {"UnderTheClampButOverTheCap", 0.25f, 8, 1.0f, 0.16f, 8},
    {"ScaledUp", 0.1f, 100, 2.0f, 0.2f, 10},
    {"ScaledUpOverTheCap", 0.1f, 8, 4.0f, 0.16f, 8},
    {"ClampAppliesBeforeTheScale", 1.0f, 100, 0.5f, 1.0f / 6.0f, 8},
};

std::string ClampCaseName(const ::testing::TestParamInfo<ClampCase>& info) {
    return info.param.name;
}

TEST_P(LongFrames, AreClampedAndTheirStepsCapped) {
    const ClampCase& c = GetParam();
    loop.SetMaxFixedSteps(c.maxSteps);
    Time::SetTimeScale(c.timeScale);
    Frame(c.frame);
    // The cap shortens game time only. A 0.25 s frame keeps its full unscaled delta even when its
    // game delta is cut to 0.16 s.
    EXPECT_NEAR(Time::unscaledDeltaTime(), std::min(c.frame, 1.0f / 3.0f), 1e-6);
    EXPECT_NEAR(Time::deltaTime(), c.expectedDelta, 1e-6);
    EXPECT_EQ(loop.lastFixedSteps(), c.expectedSteps);
    EXPECT_LT(loop.accumulator(), 0.02) << "leftover time below one step; dropped when capped";
    EXPECT_NEAR(Time::time(), c.expectedDelta, 1e-6);
    EXPECT_LE(Time::fixedTime(), Time::time() + 1e-6);
    EXPECT_GT(Time::fixedTime(), Time::time() - 0.02);
    // A normal frame afterwards runs normally.
    Frame(0.02f / c.timeScale);
    // Dividing by the scale makes this frame 0.02 s of game time. With a leftover below one step,
    // at least one step must run; the upper bound shows that no backlog survived the long frame.
    EXPECT_GE(loop.lastFixedSteps(), 1);
    EXPECT_LE(loop.lastFixedSteps(), 2);
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, LongFrames, ::testing::ValuesIn(clampCases), ClampCaseName);

class FrameLoopTest : public SceneTest {};

TEST_F(FrameLoopTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotUpdatesOrRealTime) {
    Node& root = scene.CreateRoot("A");
    AddProbe(root, "a");
    // Lets the clocks reach values other than zero first, so that standing still differs from
    // never having started.
    Frames(3);
    const double gameTime = Time::time();
    const double fixedTime = Time::fixedTime();
    const double realTime = Time::unscaledTime();
    log.Clear();
    Time::SetTimeScale(0.0f);
    Frames(10);
    // Exact equality is meant: a paused frame adds zero, so not even rounding may move the game
    // clock.
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Time::fixedTime(), fixedTime);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), realTime + 10 / 60.0, 1e-6);
    EXPECT_EQ(log.Only({"FixedUpdate"}).size(), 0u);
    EXPECT_EQ(log.Only({"Update"}).size(), 10u);
    // The 3 running frames plus the 10 paused ones: a pause does not stop the frame count.
    EXPECT_EQ(Time::frameCount(), 13u);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale pauses";
}

// Negative and NaN lengths add no time but still count as frames. Infinity is clamped to 1/3 s,
// which would need 16 steps, so the cap leaves 8 * 0.02 = 0.16 s of game time. NaN needs care
// because every ordered comparison with it is false, so a simple range check can let it through.
TEST_F(FrameLoopTest, BadFrameLengthsCountAsZero) {
    Frame(-1.0f);
    Frame(std::numeric_limits<float>::quiet_NaN());
    Frame(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0, 1e-6) << "infinity is a long frame, clamped; NaN is nothing";
    EXPECT_NEAR(Time::time(), 0.16, 1e-6) << "and capped at eight steps";
    EXPECT_EQ(Time::frameCount(), 3u);
}

// The same Time calls answer differently by phase. In a 0.05 s frame the two fixed steps see a
// delta of 0.02 and times of 0.02 and 0.04, then Update sees the whole 0.05.
TEST_F(FrameLoopTest, InsideAFixedStepTheClocksReadTheFixedStep) {
    Node& root = scene.CreateRoot("A");
    Probe& probe = AddProbe(root, "a");
    std::vector<float> fixedDeltas;
    std::vector<double> fixedTimes;
    std::vector<float> updateDeltas;
    probe.onFixedUpdate = [&](Probe&) {
        EXPECT_TRUE(Time::inFixedStep());
        fixedDeltas.push_back(Time::deltaTime());
        fixedTimes.push_back(Time::time());
    };
    probe.onUpdate = [&](Probe&) {
        EXPECT_FALSE(Time::inFixedStep());
        updateDeltas.push_back(Time::deltaTime());
    };
    Frame(0.05f);
    EXPECT_EQ(fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    ASSERT_EQ(fixedTimes.size(), 2u);
    EXPECT_NEAR(fixedTimes[0], 0.02, 1e-6);
    EXPECT_NEAR(fixedTimes[1], 0.04, 1e-6);
    EXPECT_EQ(updateDeltas, std::vector<float>{0.05f});
}

namespace {

// The wait is passed as a function and called inside the body, so one coroutine serves all waits
// that take no argument. The coroutine holds only a reference to the log and a pointer to the tag,
// so both must outlive the suspension.
Sequence MarkAfter(CallLog& log, const char* tag, SequenceAwaiter (*wait)()) {
    co_await wait();
    log.Add(tag, "resumed");
}

// WaitForSeconds takes an argument and does not fit the function pointer above, so it has its own
// coroutine.
Sequence MarkAfterSeconds(CallLog& log) {
    co_await WaitForSeconds(0.0f);
    log.Add("seconds", "resumed");
}

} // namespace

TEST_F(FrameLoopTest, OneFrameRunsItsPassesInTheDocumentedOrder) {
    RecordingService service(log);
    loop.AddService(&service);
    scene.SetBuilder([&](Scene&) { log.Add("builder", "Build"); });
    Node& root = scene.CreateRoot("A");
    Probe& probe = AddProbe(root, "a");
    probe.RegisterCall("Call", [&] { log.Add("a", "Call"); });
    Node& victim = scene.CreateRoot("Victim");
    AddProbe(victim, "victim");
    // Leaves 0.01 s in the accumulator. The next 0.01 s completes exactly one step, so the fixed
    // pass shows up once in the recorded frame.
    Frame(0.01f); // starts everything, no fixed step yet
    log.Clear();

    probe.StartSequence(MarkAfter(log, "fixed", WaitForFixedUpdate));
    probe.StartSequence(MarkAfter(log, "next", WaitNextFrame));
    probe.StartSequence(MarkAfterSeconds(log));
    probe.StartSequence(MarkAfter(log, "end", WaitForEndOfFrame));
    probe.Invoke("Call", 0.0f);
    // Destroying takes effect in stages: the victim gets no Update or LateUpdate after this, but
    // its OnDisable and OnDestroy wait until the end-of-frame sequences have resumed.
    probe.onUpdate = [&](Probe&) { scene.Destroy(&victim); };
    // The reload is only requested here. It is carried out last in the frame, after the victim is
    // gone: the old scene is torn down, then the builder runs.
    scene.RequestReload();
    Frame(0.01f); // one fixed step
    // All four sequences start before the frame, so the place of each "resumed" line shows which
    // pass wakes that kind of wait.
    EXPECT_EQ(log.lines,
              (Lines{"a.FixedUpdate", "victim.FixedUpdate", "fixed.resumed", "service.FixedStep",
                     "service.Input", "a.Update", "next.resumed", "seconds.resumed", "a.Call",
                     "service.Animate", "a.LateUpdate", "service.Draw", "end.resumed", "victim.OnDisable",
                     "victim.OnDestroy", "a.OnDisable", "a.OnDestroy", "builder.Build"}));
    loop.RemoveService(&service);
    log.Clear();
    Frame();
    // The loop went on running, but none of the four hooks of the removed service was called.
    EXPECT_EQ(log.Only({"FixedStep", "Input", "Animate", "Draw"}), Lines{});
}

TEST_F(FrameLoopTest, AServiceRemovedDuringTheFrameGetsNoFurtherHooks) {
    auto second = std::make_unique<RecordingService>(log);
    // Registered ahead of the other service, so its Input runs first and removes the other while
    // the loop is still going through its services.
    struct Remover : LoopService {
        FrameLoop* loop = nullptr;
        std::unique_ptr<RecordingService>* other = nullptr;
        void Input() override {
            loop->RemoveService(other->get());
            other->reset(); // freed: calling it again would be a use after free
        }
    } remover;
    remover.loop = &loop;
    remover.other = &second;
    loop.AddService(&remover);
    loop.AddService(second.get());
    Frame(0.02f);
    // The fixed pass comes before input, so the second service got FixedStep and then nothing
    // more: no Input, Animate or Draw.
    EXPECT_EQ(log.lines, Lines{"service.FixedStep"});
    Frame(0.02f);
    // The list is unchanged after another full frame, so the removal holds beyond the frame in
    // which it happened.
    EXPECT_EQ(log.lines, Lines{"service.FixedStep"});
}
