// Timed sequences: where each wait resumes, nesting, and every way a sequence ends.
// Frames are 0.02 s long (one fixed step each) unless a case says otherwise.

#include "../scene/SceneFixture.h"

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

constexpr float SequenceStep = 0.02f;

std::string At(const char* tag) {
    return std::string(tag) + "@" + std::to_string(Time::frameIndex());
}

// Counts live coroutine frames: a stopped sequence must free its frame.
struct FrameGuard {
    // Counts from inside the coroutine body, so a sequence whose body has not begun adds nothing.
    // The destructor runs when the body ends or when a suspended frame is destroyed, which makes
    // `live` show a frame that was dropped halfway.
    explicit FrameGuard(int& live) : _live(&live) { ++*_live; }
    ~FrameGuard() { --*_live; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* _live;
};

// `wait` is taken by value because the coroutine frame keeps its own copy of a value parameter,
// while a reference could dangle after the first suspension. `log` is a reference and must outlive
// the sequence.
Sequence WaitOnce(CallLog& log, std::function<SequenceAwaiter()> wait) {
    log.Add("seq", "begin");
    co_await wait();
    log.Add(At("seq"), "resumed");
}

// Ticks once a frame until stopped.
Sequence Ticking(CallLog& log, int& live) {
    // The loop below has no exit, so this guard is released only when the frame itself is
    // destroyed. That is why the tests read `live` to learn whether a stop really freed it.
    FrameGuard guard(live);
    for (;;) {
        log.Add(At("tick"), "tick");
        co_await WaitNextFrame();
    }
}

class Sequences : public SceneTest {
protected:
    Sequences() : root(scene.CreateRoot("Root")), holder(root.AddChild("Holder")), p(AddProbe(holder, "p")) {
        loop.AddService(&service);
    }
    // Sequences hold references to this fixture: end them before it goes.
    ~Sequences() override { scene.sequences().StopEverything(); }
    // Counts tick lines of any frame and any ticking sequence together. A sequence started outside
    // a frame ticks once at the start, so after n frames the count is n + 1.
    std::size_t Ticks() const {
        return static_cast<std::size_t>(std::count_if(
            log.lines.begin(), log.lines.end(), [](const std::string& l) { return l.ends_with(".tick"); }));
    }
    // The index of the first line starting with `prefix`, or -1.
    int IndexOf(const std::string& prefix) const {
        for (std::size_t i = 0; i < log.lines.size(); ++i) {
            if (log.lines[i].starts_with(prefix)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    RecordingService service{log};
    int live = 0; // coroutine frames alive
    // Members are built in declaration order, whatever the initializer list says. `holder` is made
    // from `root` and `p` from `holder`, so these three must stay in this order.
    Node& root;
    Node& holder;
    Probe& p;
};

// One wait and where it must end. `wait` is a factory, so the awaiter is made inside the coroutine
// at the moment it waits, not when the table is built.
struct WaitCase {
    const char* name;
    std::function<SequenceAwaiter()> wait;
    float timeScale;
    std::uint64_t resumeFrame; // started in frame 1's Update
    const char* after;         // the line just before the resume
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of WaitCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceWaits : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

// With 0.02 s frames, 0.1 s takes five frames: started in frame 1, resumed in frame 6. At half
// speed a frame adds 0.01 s, so it takes ten and resumes in frame 11, while the realtime wait
// still resumes in 6. Zero and negative times wait for the next frame like WaitNextFrame. The
// fixed wait lands in frame 2 and the end-of-frame wait still in frame 1, after Draw.
const WaitCase waitCases[] = {
    {"NextFrame", [] { return WaitNextFrame(); }, 1.0f, 2, "p.Update"},
    {"EndOfFrame", [] { return WaitForEndOfFrame(); }, 1.0f, 1, "service.Draw"},
    {"FixedUpdate", [] { return WaitForFixedUpdate(); }, 1.0f, 2, "p.FixedUpdate"},
    {"Seconds", [] { return WaitForSeconds(0.1f); }, 1.0f, 6, "p.Update"},
    {"SecondsAtHalfSpeed", [] { return WaitForSeconds(0.1f); }, 0.5f, 11, "p.Update"},
    {"ZeroSeconds", [] { return WaitForSeconds(0.0f); }, 1.0f, 2, "p.Update"},
    {"NegativeSeconds", [] { return WaitForSeconds(-1.0f); }, 1.0f, 2, "p.Update"},
    {"RealSecondsIgnoreTheScale", [] { return WaitForSecondsRealtime(0.1f); }, 0.5f, 6, "p.Update"},
    {"RealSecondsWhilePaused", [] { return WaitForSecondsRealtime(0.06f); }, 0.0f, 4, "p.Update"},
    {"UntilTrue", [] { return WaitUntil([] { return true; }); }, 1.0f, 2, "p.Update"},
    {"UntilFrameFour", [] { return WaitUntil([] { return Time::frameIndex() >= 4; }); }, 1.0f, 4, "p.Update"},
};

// gtest accepts only letters, digits and underscores in a case name, and names must be unique, so
// the table's names have to keep to that.
std::string WaitCaseName(const ::testing::TestParamInfo<WaitCase>& info) {
    return info.param.name;
}

} // namespace

TEST_P(SequenceWaits, ResumeInTheirPassAndFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    bool started = false;
    // Starting from inside Update fixes the point in the frame from which the wait is measured.
    // The flag keeps the later Updates from starting more sequences, which would break the count
    // of one resume below.
    p.onUpdate = [&](Probe& self) {
        if (!started) {
            started = true;
            EXPECT_NE(self.StartSequence(WaitOnce(log, c.wait)), 0u);
            EXPECT_EQ(log.lines.back(), "seq.begin") << "the first step runs at once";
        }
    };
    // Fifteen frames reach past the latest expected resume, frame 11, and leave spare frames in
    // which a wrong second resume would show up.
    Frames(15, SequenceStep);
    const std::string resumed = "seq@" + std::to_string(c.resumeFrame) + ".resumed";
    const auto it = std::find(log.lines.begin(), log.lines.end(), resumed);
    // Must be an ASSERT, as must the next check: the line before the match is read through `it -
    // 1`, which is undefined for a missing match or for the first line.
    ASSERT_NE(it, log.lines.end()) << "expected " << resumed << "; log:\n"
                                   << ::testing::PrintToString(log.lines);
    ASSERT_NE(it, log.lines.begin());
    EXPECT_EQ(*(it - 1), c.after);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.ends_with(".resumed"); }),
              1);
    // A sequence that ran to its end has to leave the runner by itself, with no stop call.
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceWaits, ::testing::ValuesIn(waitCases), WaitCaseName);

namespace {

// Spans three frames: "begin" in the step that awaits it, "middle" one frame later, "end" one more
// frame later.
Sequence Child(CallLog& log, int& live) {
    FrameGuard guard(live);
    log.Add(At("child"), "begin");
    co_await WaitNextFrame();
    log.Add(At("child"), "middle");
    co_await WaitNextFrame();
    log.Add(At("child"), "end");
}

// The co_return is what makes this function a coroutine, as it has nothing to wait for. It ends
// within its first step, which tests that awaiting a finished child costs its parent no frame.
Sequence Instant(CallLog& log) {
    log.Add(At("instant"), "done");
    co_return;
}

// Awaits one child that ends at once and one that takes two more frames, then waits itself. While
// Child is suspended, two guards are alive, this one and Child's; Instant has none.
Sequence Parent(CallLog& log, int& live) {
    FrameGuard guard(live);
    log.Add(At("parent"), "begin");
    co_await Instant(log);
    log.Add(At("parent"), "afterInstant");
    co_await Child(log, live);
    log.Add(At("parent"), "afterChild");
    co_await WaitForEndOfFrame();
    log.Add(At("parent"), "end");
}

// Adds a third level, so the end of Parent, itself resumed in the end-of-frame pass, must hand
// control on to its own awaiter in that same pass.
Sequence Grandparent(CallLog& log, int& live) {
    co_await Parent(log, live);
    log.Add(At("grandparent"), "end");
}

} // namespace

TEST_F(Sequences, ANestedSequenceRunsToItsEndThenTheParentGoesOn) {
    // Moves the clock to frame 1 before the start, so the first steps are logged as @1 although
    // they run outside any frame.
    Frame(SequenceStep);
    log.Clear();
    p.StartSequence(Grandparent(log, live));
    Frames(4, SequenceStep);
    // Started at frame 1, Child logs its middle in frame 2 and its end in frame 3. Parent goes on
    // in that same frame, and its end-of-frame wait also falls in frame 3. Nothing is lost between
    // levels: the whole chain ends in frame 3, with one more frame run to catch stray lines.
    const Lines expected{"parent@1.begin",      "instant@1.done", "parent@1.afterInstant",
                         "child@1.begin",       "child@2.middle", "child@3.end",
                         "parent@3.afterChild", "parent@3.end",   "grandparent@3.end"};
    Lines seen;
    for (const std::string& line : log.lines) {
        // Keeps the lines written through At and drops those of the probe and the service, which
        // carry no frame number.
        if (line.find('@') != std::string::npos) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(Sequences, StoppingInsideANestedSequenceEndsAndFreesTheWholeChain) {
    Frame(SequenceStep);
    const auto id = p.StartSequence(Parent(log, live));
    Frame(SequenceStep); // now inside Child
    // Parent and Child are both suspended here. The id belongs to the outer sequence, so stopping
    // it has to destroy the nested frame as well, and at once, before another frame runs.
    EXPECT_EQ(live, 2);
    p.StopSequence(id);
    EXPECT_EQ(live, 0);
    // Clearing after the stop means that any later "child" or "parent" line could come only from a
    // wrong resume.
    log.Clear();
    Frames(5, SequenceStep);
    EXPECT_EQ(IndexOf("child"), -1);
    EXPECT_EQ(IndexOf("parent"), -1);
}

namespace {

// A way to end a sequence from outside. Every case receives the same handles and uses the ones it
// needs, so one test body can serve them all.
struct StopCase {
    const char* name;
    std::function<void(Scene&, Node& root, Probe& owner, SequenceRunner::Id id)> stop;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceStops : public Sequences, public ::testing::WithParamInterface<StopCase> {};

// The deferred Destroy cases belong here too: the component may go later, but its sequence has to
// end during the call. DeactivateParent switches off `root`, one level above the owner's node, so
// being inactive through a parent counts as well.
const StopCase stopCases[] = {
    {"StopSequence", [](Scene&, Node&, Probe& o, SequenceRunner::Id id) { o.StopSequence(id); }},
    {"StopAllSequences", [](Scene&, Node&, Probe& o, SequenceRunner::Id) { o.StopAllSequences(); }},
    {"DeactivateNode", [](Scene&, Node&, Probe& o, SequenceRunner::Id) { o.node().SetActive(false); }},
    {"DeactivateParent", [](Scene&, Node& root, Probe&, SequenceRunner::Id) { root.SetActive(false); }},
    {"DestroyComponent", [](Scene& s, Node&, Probe& o, SequenceRunner::Id) { s.Destroy(&o); }},
    {"DestroyNode", [](Scene& s, Node& root, Probe&, SequenceRunner::Id) { s.Destroy(&root); }},
    {"DestroyComponentNow", [](Scene& s, Node&, Probe& o, SequenceRunner::Id) { s.DestroyImmediate(&o); }},
};

std::string StopCaseName(const ::testing::TestParamInfo<StopCase>& info) {
    return info.param.name;
}

} // namespace

TEST_P(SequenceStops, EndTheSequenceAtOnceAndForGood) {
    const SequenceRunner::Id id = p.StartSequence(Ticking(log, live));
    ASSERT_NE(id, 0u);
    Frames(2, SequenceStep);
    // One tick from the first step inside StartSequence and one from each of the two frames.
    EXPECT_EQ(Ticks(), 3u);
    // Taken before the stop, because the DestroyNode case destroys `root` and `holder` with it.
    // The test below keeps the plain references from being used once the node is gone.
    const Ref<Node> rootRef(&root);
    GetParam().stop(scene, root, p, id);
    EXPECT_EQ(live, 0) << "the coroutine frame is freed at once";
    EXPECT_FALSE(scene.sequences().IsRunning(id));
    Frames(3, SequenceStep);
    if (rootRef) {
        // Both nodes are switched on because the cases switch off different ones: DeactivateNode
        // turns off `holder`, DeactivateParent turns off `root`.
        root.SetActive(true);
        holder.SetActive(true);
    }
    Frames(3, SequenceStep);
    EXPECT_EQ(Ticks(), 3u) << "never resumes, not even when the node comes back";
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceStops, ::testing::ValuesIn(stopCases), StopCaseName);

TEST_F(Sequences, AComponentStopsOnlyItsOwnSequencesById) {
    // Sits on the same node as `p`, so ownership of a sequence is shown to go by component and not
    // by node.
    Probe& other = AddProbe(holder, "other");
    const SequenceRunner::Id id = p.StartSequence(Ticking(log, live));
    other.StopSequence(id);
    Frames(1, SequenceStep);
    EXPECT_EQ(Ticks(), 2u) << "another component's id stop is ignored";
    p.StopSequence(id);
    Frames(1, SequenceStep);
    EXPECT_EQ(Ticks(), 2u);
    EXPECT_EQ(live, 0);
}

TEST_F(Sequences, DisablingTheComponentDoesNotStopIt) {
    p.StartSequence(Ticking(log, live));
    p.SetEnabled(false);
    Frames(3, SequenceStep);
    // One tick at the start plus three frames. Disabling the component differs from deactivating
    // its node, which ends the sequence.
    EXPECT_EQ(Ticks(), 4u);
    EXPECT_EQ(live, 1);
}

TEST_F(Sequences, StartingOnAnInactiveNodeOrADestroyedComponentIsRefused) {
    root.SetActive(false);
    EXPECT_EQ(p.StartSequence(Ticking(log, live)), 0u);
    EXPECT_EQ(live, 0) << "refused without running its first step";
    root.SetActive(true);
    // The destruction is deferred and no frame runs before the next line, so `p` can still be
    // called there. From this call on it must already refuse new sequences.
    scene.Destroy(&p);
    EXPECT_EQ(p.StartSequence(Ticking(log, live)), 0u);
    Frames(2, SequenceStep);
    // A first step would have left a tick line even if its frame was freed straight away, so this
    // zero, more than `live`, shows that the two refused bodies did not run.
    EXPECT_EQ(Ticks(), 0u);
    Node& tmpl = scene.CreateTemplate("T");
    Probe& out = AddProbe(tmpl, "out");
    EXPECT_EQ(out.StartSequence(Ticking(log, live)), 0u) << "a template is never live";
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(Sequences, ASequenceThatEndsInItsFirstStepLeavesNothingBehind) {
    p.StartSequence(Instant(log));
    EXPECT_EQ(scene.sequences().Count(), 0u);
    // A default-made Sequence has no coroutine behind it, and the refusal shows as id 0 like the
    // others.
    EXPECT_EQ(p.StartSequence(Sequence()), 0u) << "an empty sequence";
}

namespace {

// Waits a frame, then stops itself; the rest of that step still runs.
Sequence StopsItself(CallLog& log, Probe& owner, const SequenceRunner::Id& self, bool all) {
    // `self` is a reference because the first step runs inside StartSequence, before the caller
    // has the id. A copy would hold 0; after this wait the caller's variable is set. That variable
    // must outlive the sequence.
    co_await WaitNextFrame();
    if (all) {
        owner.StopAllSequences();
    } else {
        owner.StopSequence(self);
    }
    log.Add(At("self"), "afterStop");
    co_await WaitNextFrame();
    log.Add(At("self"), "never");
}

} // namespace

TEST_F(Sequences, ASequenceThatStopsItselfGoesOnToItsNextWaitThenNeverResumes) {
    for (bool all : {false, true}) {
        log.Clear();
        // Declared before the start so the sequence can refer to it, and assigned by the line
        // below before the first frame reads it.
        SequenceRunner::Id id = 0;
        id = p.StartSequence(StopsItself(log, p, id, all));
        Frames(4, SequenceStep);
        EXPECT_EQ(log.Only({"afterStop"}).size(), 1u) << (all ? "StopAllSequences" : "StopSequence");
        EXPECT_EQ(log.Only({"never"}).size(), 0u);
        EXPECT_EQ(scene.sequences().Count(), 0u);
    }
}

namespace {

// `now` also chooses how much is destroyed: the whole node at once, or just the component,
// deferred.
Sequence DestroysOwner(CallLog& log, Scene& scene, Probe& owner, bool now, int& live) {
    FrameGuard guard(live);
    co_await WaitNextFrame();
    if (now) {
        scene.DestroyImmediate(&owner.node());
    } else {
        scene.Destroy(&owner);
    }
    // The owner must stay readable until the running step ends, even after DestroyImmediate. A tag
    // that no longer reads "p" is logged as "bad", which the test rejects.
    log.Add(At("killer"), owner.tag() == "p" ? "stillReadable" : "bad");
    co_await WaitNextFrame();
    log.Add(At("killer"), "never");
}

} // namespace

TEST_F(Sequences, ASequenceMayDestroyItsOwnOwner) {
    for (bool now : {false, true}) {
        // A fresh owner each round, as the previous one was destroyed. The fixture's own `p` lives
        // on, so the single "p.OnDestroy" line can come only from this owner.
        Node& node = scene.CreateRoot("Owner");
        Probe& owner = AddProbe(node, "p");
        log.Clear();
        owner.StartSequence(DestroysOwner(log, scene, owner, now, live));
        Frames(3, SequenceStep);
        EXPECT_EQ(log.Only({"stillReadable"}).size(), 1u) << (now ? "immediate" : "deferred");
        EXPECT_EQ(log.Only({"never", "bad"}).size(), 0u);
        EXPECT_EQ(live, 0);
        EXPECT_EQ(log.Only({"OnDestroy"}), Lines{"p.OnDestroy"});
    }
}

namespace {

// Takes the id by reference, because the test starts this sequence first and learns the victim's
// id afterwards.
Sequence StopsOther(Probe& owner, const SequenceRunner::Id& other) {
    co_await WaitNextFrame();
    owner.StopSequence(other);
}

} // namespace

TEST_F(Sequences, ASequenceMayStopAnotherDueInTheSamePass) {
    SequenceRunner::Id victim = 0;
    // The order of the two starts matters. This one is resumed first in the shared pass and stops
    // the victim while it is still due; the other way round the victim would tick a second time.
    p.StartSequence(StopsOther(p, victim));
    victim = p.StartSequence(Ticking(log, live));
    Frames(3, SequenceStep);
    EXPECT_EQ(Ticks(), 1u) << "only the first step";
    EXPECT_EQ(live, 0);
}

TEST_F(Sequences, AWaitUntilWhosePredicateStopsTheSequenceDoesNotResumeIt) {
    SequenceRunner::Id id = 0;
    bool resumed = false;
    // Everything the coroutine needs comes in as parameters rather than captures: captures live in
    // the lambda object and not in the coroutine frame.
    auto seq = [](Probe& owner, const SequenceRunner::Id& self, bool& resumed) -> Sequence {
        co_await WaitUntil([&owner, &self] {
            owner.StopSequence(self);
            // Returning true would normally resume the sequence, so the stop made inside the
            // predicate has to win over its answer.
            return true;
        });
        resumed = true;
    };
    id = p.StartSequence(seq(p, id, resumed));
    Frames(3, SequenceStep);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(Sequences, AWaitUntilWhosePredicateDestroysTheOwnerDoesNotResumeIt) {
    bool resumed = false;
    auto seq = [](Scene& scene, Probe& owner, bool& resumed) -> Sequence {
        co_await WaitUntil([&scene, &owner] {
            // The destruction is deferred, yet the sequence must count as ended as soon as the
            // predicate returns.
            scene.Destroy(&owner);
            return true;
        });
        resumed = true;
    };
    p.StartSequence(seq(scene, p, resumed));
    Frames(3, SequenceStep);
    EXPECT_FALSE(resumed);
}

namespace {

Sequence StartsAnother(CallLog& log, Probe& owner, int& live) {
    co_await WaitNextFrame();
    owner.StartSequence(Ticking(log, live));
    log.Add(At("starter"), "started");
}

} // namespace

TEST_F(Sequences, ASequenceStartedByAnotherRunsItsFirstStepThereAndWaitsAFullFrame) {
    p.StartSequence(StartsAnother(log, p, live));
    Frames(3, SequenceStep);
    Lines seen;
    for (const std::string& line : log.lines) {
        if (line.starts_with("tick@") || line.starts_with("starter@")) {
            seen.push_back(line);
        }
    }
    // Started before any frame, the starter resumes in frame 1. The new sequence ticks inside
    // StartSequence, ahead of "started", and must not be picked up again by the pass in progress,
    // which would give a second tick@1.
    EXPECT_EQ(seen, (Lines{"tick@1.tick", "starter@1.started", "tick@2.tick", "tick@3.tick"}));
}

TEST_F(Sequences, TheSceneGoingAwayFreesEverySequence) {
    {
        Scene other;
        Probe& owner = other.CreateRoot("R").AddComponent<Probe>(log, "o");
        owner.StartSequence(Ticking(log, live));
        owner.StartSequence(Parent(log, live));
        // One frame for Ticking, two for Parent suspended inside Child. `log` and `live` belong to
        // the fixture and outlive this scene, so the guards can still count down while it is
        // destroyed.
        EXPECT_EQ(live, 3);
    }
    EXPECT_EQ(live, 0);
}

namespace {

Sequence Looping(CallLog& log, SequenceAwaiter (*wait)()) {
    for (;;) {
        log.Add(At("loop"), "tick");
        co_await wait();
    }
}

} // namespace

TEST_F(Sequences, AWaitingLoopResumesOncePerPassItWaitsFor) {
    struct Case {
        SequenceAwaiter (*wait)();
        float frame;
        std::size_t ticksPerFrame;
    };
    // Three frames; those of 0.04 s run two fixed steps each.
    const Case cases[] = {
        {WaitForEndOfFrame, 0.05f, 1}, {WaitNextFrame, 0.05f, 1}, {WaitForFixedUpdate, 0.04f, 2}};
    for (const Case& c : cases) {
        log.Clear();
        const auto id = p.StartSequence(Looping(log, c.wait));
        // The first step has already ticked once inside StartSequence. Subtracting it leaves the
        // resumes: three for the once-a-frame waits, six for the fixed one.
        const std::size_t first = log.Only({"tick"}).size();
        Frames(3, c.frame);
        EXPECT_EQ(log.Only({"tick"}).size() - first, 3 * c.ticksPerFrame);
        // Without this stop the loop would go on ticking into the next case's count.
        p.StopSequence(id);
    }
}

namespace {

// Ends by itself after `frames` frames.
Sequence EndsAfter(CallLog& log, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await WaitNextFrame();
    }
    log.Add(At("short"), "ended");
}

} // namespace

// Among many components, stopping one's sequences ends exactly those, also after some of
// them ended by themselves or were stopped one by one, and after it started new ones.
TEST_F(Sequences, StoppingAComponentsSequencesEndsOnlyItsOwnAmongMany) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 40; ++i) {
        Probe& probe = AddProbe(root.AddChild("N" + std::to_string(i)), "n" + std::to_string(i));
        probe.StartSequence(Ticking(log, live));
        probes.push_back(&probe);
    }
    Probe& mixed = *probes[7];
    mixed.StartSequence(EndsAfter(log, 1));
    const SequenceRunner::Id stopped = mixed.StartSequence(Ticking(log, live));
    mixed.StartSequence(Ticking(log, live));
    // Its Ticking from the loop above, the one-frame EndsAfter and two more Ticking sequences.
    EXPECT_EQ(scene.sequences().CountOf(mixed), 4u);
    Frames(2, SequenceStep);
    mixed.StopSequence(stopped);
    EXPECT_EQ(scene.sequences().CountOf(mixed), 2u) << "one ended, one stopped";

    p.StopAllSequences(); // has none
    mixed.StopAllSequences();
    EXPECT_EQ(scene.sequences().CountOf(mixed), 0u);
    // The other 39 probes have one sequence each. Stopping `p`, which has none, must not take away
    // any of them.
    EXPECT_EQ(scene.sequences().Count(), 39u);
    const int liveBefore = live;
    mixed.StartSequence(Ticking(log, live));
    EXPECT_EQ(scene.sequences().CountOf(mixed), 1u);
    mixed.StopAllSequences();
    EXPECT_EQ(live, liveBefore) << "its frame freed";
    // Checks every probe and not just the total, since a total of 39 would also hold if the wrong
    // component had lost its sequence.
    for (Probe* probe : probes) {
        EXPECT_EQ(scene.sequences().CountOf(*probe), probe == &mixed ? 0u : 1u) << probe->node().name();
    }
}
