// Delayed calls by name, through the component API. Frames are 0.02 s long.

#include "../scene/SceneFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

constexpr float OneStep = 0.02f;

// One probe with two named calls that note the frame they run in; `onA` lets a test act from
// inside A. `root` stands before `p` because p's initializer needs it and members are built in
// declaration order.
class DelayedCallsTest : public SceneTest {
protected:
    DelayedCallsTest() : root(scene.CreateRoot("Root")), p(AddProbe(root, "p")) {
        p.RegisterCall("A", [this] {
            // Noted before the hook runs, so a hook that cancels calls or destroys something
            // cannot lose the record of this run.
            framesOfA.push_back(static_cast<int>(Time::frameIndex()));
            if (onA) {
                onA();
            }
        });
        p.RegisterCall("B", [this] { framesOfB.push_back(static_cast<int>(Time::frameIndex())); });
    }
    // Runs `schedule` in frame 1's Update, then `frames` frames in all.
    void ScheduleInFirstUpdate(std::function<void()> schedule, int frames) {
        p.onUpdate = [schedule, this](Probe&) {
            if (Time::frameIndex() == 1) {
                schedule();
            }
        };
        Frames(frames, OneStep);
    }

    Node& root;
    Probe& p;
    std::vector<int> framesOfA;
    std::vector<int> framesOfB;
    std::function<void()> onA;
};

struct CallCase {
    const char* name;
    float delay;
    float rate; // < 0: a single Invoke
    float timeScale;
    std::vector<int> frames; // frames (1..12) in which the call runs
};

void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class DelayedCallTimes : public DelayedCallsTest, public ::testing::WithParamInterface<CallCase> {};

// At full speed a frame adds 0.02 s, so 0.1 s after frame 1 is five frames on, frame 6; at half
// speed it takes ten, frame 11. A repeat is due one rate after the last due time, not after the
// last run: in the half speed case the call due at 0.01 runs at 0.02, in frame 2, yet the next is
// due at 0.05, frame 5, and not at 0.06.
const CallCase callCases[] = {
    {"Once", 0.1f, -1.0f, 1.0f, {6}},
    {"ZeroDelayWaitsForTheNextFrame", 0.0f, -1.0f, 1.0f, {2}},
    {"NegativeDelayToo", -1.0f, -1.0f, 1.0f, {2}},
    {"OnceAtHalfSpeed", 0.1f, -1.0f, 0.5f, {11}},
    {"Paused", 0.0f, 0.1f, 0.0f, {2}},
    {"Repeating", 0.04f, 0.06f, 1.0f, {3, 6, 9, 12}},
    {"RepeatingWithoutRateCallsOnce", 0.02f, 0.0f, 1.0f, {2}},
    {"RepeatingFasterThanFramesCallsOncePerFrame", 0.0f, 0.005f, 1.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"RepeatingAtHalfSpeed", 0.0f, 0.04f, 0.5f, {2, 5, 9}}, // due at 0.01, 0.05, 0.09 s
};

std::string CallCaseName(const ::testing::TestParamInfo<CallCase>& info) {
    return info.param.name;
}

} // namespace

TEST_P(DelayedCallTimes, RunInGameTimeNeverInTheFrameTheyWereMade) {
    const CallCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    ScheduleInFirstUpdate(
        [&] {
            if (c.rate < 0.0f) {
                p.Invoke("A", c.delay);
            } else {
                p.InvokeRepeating("A", c.delay, c.rate);
            }
            EXPECT_TRUE(p.IsInvoking("A"));
        },
        12);
    EXPECT_EQ(framesOfA, c.frames);
    // Only a positive rate leaves a call pending after frame 12. That includes the paused case:
    // its second call is due 0.1 s later, which game time at scale 0 does not reach.
    EXPECT_EQ(p.IsInvoking("A"), c.rate > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, DelayedCallTimes, ::testing::ValuesIn(callCases), CallCaseName);

TEST_F(DelayedCallsTest, CancelByNameOrAll) {
    p.InvokeRepeating("A", 0.0f, 0.02f);
    p.InvokeRepeating("B", 0.0f, 0.02f);
    p.Invoke("A", 0.5f);
    Frames(2, OneStep);
    p.CancelInvoke("A");
    EXPECT_FALSE(p.IsInvoking("A")) << "both calls of that name";
    EXPECT_TRUE(p.IsInvoking("B"));
    Frames(2, OneStep);
    p.CancelInvoke();
    EXPECT_FALSE(p.IsInvoking("B"));
    // 34 frames in all make 0.68 s, well past the 0.5 s of the single call, so it would show in
    // framesOfA had the cancel by name missed it.
    Frames(30, OneStep);
    EXPECT_EQ(framesOfA, (std::vector<int>{1, 2}));
    EXPECT_EQ(framesOfB, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DelayedCallsTest, TheOwnersDestroyCancelsItsCalls) {
    p.InvokeRepeating("A", 0.0f, 0.02f);
    Frame(OneStep);
    scene.Destroy(&p);
    EXPECT_FALSE(p.IsInvoking("A"));
    Frames(5, OneStep);
    EXPECT_EQ(framesOfA, std::vector<int>{1});
    EXPECT_EQ(scene.delayedCalls().Count(), 0u);
}

TEST_F(DelayedCallsTest, ACallMayCancelOrKillAnotherDueInTheSameFrame) {
    Probe& other = AddProbe(root, "other");
    int otherCalls = 0;
    other.RegisterCall("B", [&] { ++otherCalls; });
    // All three are due at the same time and A is made first, so it runs first and its hook still
    // finds the other two waiting.
    p.Invoke("A", 0.1f);
    p.Invoke("B", 0.1f);
    other.Invoke("B", 0.1f);
    onA = [&] {
        p.CancelInvoke("B");
        scene.Destroy(&other);
    };
    Frames(10, OneStep);
    EXPECT_EQ(framesOfA.size(), 1u);
    EXPECT_TRUE(framesOfB.empty());
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(DelayedCallsTest, CallsDueTogetherRunInOrderOfDueTimeThenOfMaking) {
    std::vector<std::string> order;
    p.RegisterCall("late", [&] { order.push_back("late"); });
    p.RegisterCall("first", [&] { order.push_back("first"); });
    p.RegisterCall("second", [&] { order.push_back("second"); });
    // All three come due inside one 0.02 s frame. The latest is made first, so running them in
    // order of making alone would give the wrong list.
    p.Invoke("late", 0.015f);
    p.Invoke("first", 0.01f);
    p.Invoke("second", 0.01f);
    Frame(OneStep);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(DelayedCallsTest, ACallThatSchedulesItselfAgainRunsOncePerFrame) {
    // With no delay the new call is due at once, but must wait for the next frame; taken up in the
    // same pass it would schedule itself without end.
    onA = [&] { p.Invoke("A", 0.0f); };
    p.Invoke("A", 0.0f);
    Frames(3, OneStep);
    EXPECT_EQ(framesOfA, (std::vector<int>{1, 2, 3}));
}

TEST_F(DelayedCallsTest, IsInvokingDuringTheCallItself) {
    std::vector<bool> during;
    onA = [&] { during.push_back(p.IsInvoking("A")); };
    p.Invoke("A", 0.0f);
    Frame(OneStep);
    // The one-shot is spent, so the second entry comes from the repeating call alone, which stays
    // pending while it runs.
    p.InvokeRepeating("A", 0.0f, 0.02f);
    Frame(OneStep);
    EXPECT_EQ(during, (std::vector<bool>{false, true})) << "a one-shot is done once it runs";
}

TEST_F(DelayedCallsTest, AnUnknownNameIsSkippedAtItsTime) {
    p.Invoke("Missing", 0.0f);
    EXPECT_TRUE(p.IsInvoking("Missing"));
    Frame(OneStep);
    EXPECT_FALSE(p.IsInvoking("Missing"));
}

TEST_F(DelayedCallsTest, ADisabledComponentsCallsStillRun) {
    p.Invoke("A", 0.0f);
    p.SetEnabled(false);
    Frame(OneStep);
    EXPECT_EQ(framesOfA, std::vector<int>{1});
}

TEST_F(DelayedCallsTest, ACopiedComponentDoesNotInheritTheNamesOrPendingCalls) {
    Node& tmpl = scene.CreateTemplate("T");
    Probe& original = AddProbe(tmpl, "t");
    int calls = 0;
    original.RegisterCall("A", [&] { ++calls; });
    original.Invoke("A", 0.0f); // out of play: nothing is scheduled
    Node& copy = scene.Instantiate(tmpl);
    Probe* c = copy.GetComponent<Probe>();
    // A was registered on the original only. Had the copy taken the name along, this call would
    // raise `calls` to 1.
    c->Invoke("A", 0.0f);
    Frames(2, OneStep);
    EXPECT_EQ(calls, 0) << "the copy offers no calls until it registers its own";
    EXPECT_FALSE(original.IsInvoking("A"));
}
