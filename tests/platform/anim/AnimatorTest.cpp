// Animator state machines: when triggers take effect and are consumed, exit-time and
// any-state transitions, events at clip times, and animators destroyed by their own events.

#include "AnimTestScene.h"

#include "platform/anim/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Ref.h"
#include "platform/scene/Node.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A creature's controller: looping IDLE, MOVE and ATTACK (hit moment halfway), a one-shot
// DIE that runs into DEATH. MOVE, ATTACK and DIE are reached from any state; IDLE only
// from MOVE.
std::shared_ptr<AnimatorController> CreatureController() {
    // Every call builds a new controller, so a test may change its own before giving it to an
    // animator.
    auto c = std::make_shared<AnimatorController>();
    c->name = "Creature";
    // Tests reach into this list by index (states[2] is ATTACK), so the order matters. No default
    // state is named, and the tests expect play to begin in IDLE, the first entry.
    c->states = {
        {.name = "IDLE", .length = 2.0f},
        {.name = "MOVE", .length = 1.0f},
        {.name = "ATTACK",
         .length = 1.0f,
         .events = {{.name = "AttackTarget", .time = 0.5f, .normalized = true}}},
        {.name = "DIE", .length = 0.5f, .loop = false},
        {.name = "DEATH", .length = 1.0f},
    };
    // An empty `from` stands for any state. The order is a priority: when two triggers are set,
    // the transition listed first wins. Tests also address transitions[1] as the one to ATTACK.
    // DIE to DEATH has no trigger and is taken when the DIE clip ends.
    c->transitions = {
        {.from = "", .to = "MOVE", .trigger = "MOVE"},
        {.from = "", .to = "ATTACK", .trigger = "ATTACK"},
        {.from = "", .to = "DIE", .trigger = "DIE"},
        {.from = "MOVE", .to = "IDLE", .trigger = "IDLE"},
        {.from = "DIE", .to = "DEATH"},
    };
    return c;
}

// An animator on a node of its own outside any scene, advanced by hand.
struct Standalone {
    explicit Standalone(std::shared_ptr<const AnimatorController> controller)
        : node(std::make_unique<Node>("Skin")),
          animator(node->AddComponent<Animator>(std::move(controller))) {}
    // Must be declared before `animator`: members are initialised in this order, and the animator
    // is created on the node.
    std::unique_ptr<Node> node;
    // Owned by the node, so this reference dangles once `node` is reset.
    Animator& animator;
};

} // namespace

TEST(Animator, StartsInTheDefaultStateBeforeAnyUpdate) {
    auto controller = CreatureController();
    // Set before the animator is created, since the test never advances it and reads the state
    // straight away.
    controller->defaultState = "MOVE";
    Standalone s(controller);
    EXPECT_EQ(s.animator.currentStateName(), "MOVE");
    EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0.0f);
}

// Game code sets a trigger in its update and reads the state name in later updates: the
// animation pass comes after the updates, so the name changes from the next frame on.
class TriggerInAnUpdate : public ComponentOf<TriggerInAnUpdate> {
public:
    // Set by the test before the first frame; Update uses it without a check.
    Animator* animator = nullptr;
    std::vector<std::string> seen;
    void Update() override {
        // True in the first update only, because each update adds an entry below. The trigger is
        // set before the name is read, which is what shows that setting it doesn't change the
        // state at once.
        if (seen.empty()) {
            animator->SetTrigger("ATTACK");
        }
        seen.push_back(animator->currentStateName());
    }
};

TEST_F(AnimSceneTest, ATriggerSetInAnUpdateShowsInTheStateNameAtTheNextFrame) {
    Node& creature = scene.CreateRoot("Creature");
    auto& game = creature.AddComponent<TriggerInAnUpdate>();
    game.animator = &creature.AddComponent<Animator>(CreatureController());
    Frames(3);
    // The first update sets the trigger and still reads IDLE. The animation pass of that frame
    // makes the change, so the second and third updates read ATTACK.
    EXPECT_THAT(game.seen, ElementsAre("IDLE", "ATTACK", "ATTACK"));
    EXPECT_FALSE(game.animator->IsTriggerSet("ATTACK"));
}

TEST(Animator, ATriggerIsConsumedByOneTransitionOnly) {
    Standalone s(CreatureController());
    s.animator.SetTrigger("ATTACK");
    s.animator.SetTrigger("ATTACK"); // setting twice is still one trigger
    s.animator.Advance(0.1f);
    ASSERT_TRUE(s.animator.IsName("ATTACK"));
    EXPECT_FALSE(s.animator.IsTriggerSet("ATTACK"));

    s.animator.SetTrigger("MOVE");
    s.animator.Advance(0.1f);
    ASSERT_TRUE(s.animator.IsName("MOVE"));
    // ATTACK can be reached from any state, so a trigger left over from the first time would pull
    // the animator out of MOVE in this step.
    s.animator.Advance(0.1f);
    EXPECT_TRUE(s.animator.IsName("MOVE")) << "the ATTACK trigger was used up the first time";
}

TEST(Animator, TwoTriggersSetTogetherTakeOneUpdateEach) {
    Standalone s(CreatureController());
    s.animator.SetTrigger("ATTACK");
    s.animator.SetTrigger("MOVE");
    s.animator.Advance(0.1f);
    // Both transitions start from any state and both triggers are set, so the order in the
    // controller's list decides: MOVE comes before ATTACK. One update takes one triggered
    // transition, which leaves ATTACK set for the next.
    EXPECT_TRUE(s.animator.IsName("MOVE")) << "the first listed transition wins";
    EXPECT_TRUE(s.animator.IsTriggerSet("ATTACK"));
    s.animator.Advance(0.1f);
    EXPECT_TRUE(s.animator.IsName("ATTACK"));
}

TEST(Animator, AnUnusedTriggerWaitsUntilAStateCanUseIt) {
    Standalone s(CreatureController());
    s.animator.SetTrigger("ATTACK");
    s.animator.Advance(0.1f);
    s.animator.SetTrigger("IDLE"); // only MOVE leads to IDLE
    s.animator.Advance(0.1f);
    EXPECT_TRUE(s.animator.IsName("ATTACK"));
    EXPECT_TRUE(s.animator.IsTriggerSet("IDLE"));

    s.animator.SetTrigger("MOVE");
    s.animator.Advance(0.1f);
    ASSERT_TRUE(s.animator.IsName("MOVE"));
    s.animator.Advance(0.1f);
    EXPECT_TRUE(s.animator.IsName("IDLE")) << "the waiting trigger is used as soon as it applies";

    // The animator is in IDLE here. MOVE is entered in the first step below, and a surviving IDLE
    // trigger would take it back in the second, as it did above.
    s.animator.SetTrigger("IDLE");
    s.animator.ResetTrigger("IDLE");
    s.animator.SetTrigger("MOVE");
    s.animator.Advance(0.1f);
    s.animator.Advance(0.1f);
    EXPECT_TRUE(s.animator.IsName("MOVE")) << "a reset trigger is gone";
}

TEST(Animator, AnAnyStateTriggerDoesNotRestartTheStateItLeadsTo) {
    Standalone s(CreatureController());
    s.animator.SetTrigger("ATTACK");
    s.animator.Advance(0.25f);
    s.animator.SetTrigger("ATTACK");
    s.animator.Advance(0.25f);
    EXPECT_TRUE(s.animator.IsName("ATTACK"));
    // Two steps of 0.25 s on a 1 s clip. A restart would have left 0.25.
    EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0.5f) << "playback went on";
    EXPECT_TRUE(s.animator.IsTriggerSet("ATTACK")) << "not consumed";

    auto restarting = CreatureController();
    // Index 1 is the transition from any state to ATTACK. It is changed before the animator is
    // built, which receives the controller as const.
    restarting->transitions[1].canTransitionToSelf = true;
    Standalone r(restarting);
    r.animator.SetTrigger("ATTACK");
    r.animator.Advance(0.25f);
    r.animator.SetTrigger("ATTACK");
    r.animator.Advance(0.25f);
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.25f) << "re-entered, then played 0.25 s";
    EXPECT_FALSE(r.animator.IsTriggerSet("ATTACK"));
}

// DIE itself is in the list: there the trigger has no effect, and the 0.1 s step is too short to
// run off the 0.5 s clip, so the state is still DIE.
TEST(Animator, AnyStateTransitionsLeaveEveryState) {
    for (const char* from : {"IDLE", "MOVE", "ATTACK", "DIE", "DEATH"}) {
        Standalone s(CreatureController());
        ASSERT_TRUE(s.animator.Play(from));
        s.animator.SetTrigger("DIE");
        s.animator.Advance(0.1f);
        EXPECT_TRUE(s.animator.IsName("DIE")) << "from " << from;
    }
}

TEST(Animator, AClipThatDoesNotLoopHandsOverAtItsEndWithTheRestOfTheStep) {
    Standalone s(CreatureController());
    s.animator.SetTrigger("DIE");
    s.animator.Advance(0.4f); // DIE is 0.5 s long
    ASSERT_TRUE(s.animator.IsName("DIE"));
    EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0.8f);

    s.animator.Advance(0.3f);
    EXPECT_TRUE(s.animator.IsName("DEATH"));
    // Of the 0.3 s step, 0.1 s finishes DIE (0.4 to 0.5) and the other 0.2 s is played in DEATH,
    // which is 1 s long.
    EXPECT_NEAR(s.animator.normalizedTime(), 0.2f, 1e-5f) << "0.1 s to the end of DIE, 0.2 s into DEATH";
}

TEST(Animator, SpeedScalesPlaybackAndZeroHoldsIt) {
    Standalone s(CreatureController());
    s.animator.speed = 2.0f;
    s.animator.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0.5f) << "1 s of a 2 s clip";
    s.animator.speed = 0.0f;
    s.animator.SetTrigger("DIE");
    // At any normal speed ten seconds would run through DIE and on into DEATH; staying at the
    // start of DIE shows that the trigger works without time passing.
    s.animator.Advance(10.0f);
    EXPECT_TRUE(s.animator.IsName("DIE")) << "a trigger still takes effect while paused";
    EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0.0f);
}

// --- events --------------------------------------------------------------------------

namespace {

struct EventCase {
    const char* name;
    const char* event;
    // A fraction of the clip when `normalized` is true, otherwise seconds.
    float time;
    bool normalized;
    bool loop;
    std::vector<float> steps; // seconds per update, on a 1 s clip
    // Running totals, one for each entry of `steps`, not the number fired in that step alone.
    std::vector<int> firedAfterEach;
};

// GoogleTest prints parameters through this, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const EventCase& c) {
    return out << c.name;
}

class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

} // namespace

// A looping clip raises an event once per loop crossed: a step over several loops raises
// it once for each, so a hit moment per attack cycle survives a long frame.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorEvents,
    ::testing::Values(
        EventCase{
            "OnceInALoopReachedExactly", "Hit", 0.5f, true, true, {0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 1, 1}},
        EventCase{"WhenAStepJumpsOverIt", "Hit", 0.5f, true, true, {0.4f, 0.3f, 0.2f}, {0, 1, 1}},
        EventCase{"AgainInTheNextLoop", "Hit", 0.5f, true, true, {0.7f, 0.7f, 0.7f}, {1, 1, 2}},
        EventCase{"OncePerLoopOnAStepOverSeveralLoops", "Hit", 0.5f, true, true, {3.2f}, {3}},
        EventCase{"AtSecondsRatherThanAFraction", "Hit", 0.25f, false, true, {0.2f, 0.1f}, {0, 1}},
        EventCase{
            "AtZeroOnEnteringAndAtEachLoopStart", "Start", 0.0f, true, true, {0.0f, 0.5f, 0.5f}, {1, 1, 2}},
        EventCase{"AtTheEndOfEachLoop", "End", 1.0f, true, true, {0.5f, 0.5f, 1.0f}, {0, 1, 2}},
        EventCase{"OnceOnlyWhenTheClipDoesNotLoop", "Hit", 0.5f, true, false, {3.2f, 1.0f}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(AnimatorEvents, FireAtTheirClipTime) {
    const EventCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {
        {.name = "S", .length = 1.0f, .loop = c.loop, .events = {{c.event, c.time, c.normalized}}}};
    Standalone s(controller);
    int fired = 0;
    s.animator.OnAnimationEvent.Add([&](const std::string& name) {
        EXPECT_EQ(name, c.event);
        ++fired;
    });
    std::vector<int> firedAfterEach;
    for (float dt : c.steps) {
        s.animator.Advance(dt);
        // `fired` isn't reset between steps, which makes these the running totals that the case
        // lists.
        firedAfterEach.push_back(fired);
    }
    EXPECT_EQ(firedAfterEach, c.firedAfterEach);
}

TEST(Animator, EventsOfOneStepFireInPlaybackOrderAcrossLoops) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{.name = "S",
                           .length = 2.0f,
                           .events = {{"B", 1.2f}, {"A", 0.4f}, {"A2", 0.2f, true}}}}; // A2 at 0.4 s too
    Standalone s(controller);
    std::vector<std::string> fired;
    s.animator.OnAnimationEvent.Add([&](const std::string& name) { fired.push_back(name); });
    s.animator.Advance(2.5f);
    // The events are listed out of order on purpose: they fire by time, and A and A2, both at 0.4
    // s, fire in the order listed. The 2.5 s step ends 0.5 s into the second loop, past A and A2
    // again but short of B at 1.2 s.
    EXPECT_THAT(fired, ElementsAre("A", "A2", "B", "A", "A2"));
}

TEST(Animator, AnExitTimeStateRaisesItsLastEventsThenTheNextStateItsFirst) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {
        {.name = "Swing", .length = 1.0f, .events = {{"Swing.start", 0.0f}, {"Swing.end", 1.0f, true}}},
        {.name = "Rest", .length = 1.0f, .events = {{"Rest.start", 0.0f}, {"Rest.mid", 0.5f, true}}},
    };
    controller->transitions = {{.from = "Swing", .to = "Rest"}};
    Standalone s(controller);
    std::vector<std::string> fired;
    s.animator.OnAnimationEvent.Add([&](const std::string& name) { fired.push_back(name); });
    // Swing takes the first second and Rest gets the remaining 0.25 s, which is short of Rest.mid
    // at 0.5.
    s.animator.Advance(1.25f);
    EXPECT_TRUE(s.animator.IsName("Rest"));
    EXPECT_THAT(fired, ElementsAre("Swing.start", "Swing.end", "Rest.start"))
        << "Swing's next loop never starts, so its start event does not fire again";
}

TEST(Animator, ATriggeredStateRaisesItsEventAtZeroInTheUpdateThatEntersIt) {
    auto controller = CreatureController();
    // Replaces ATTACK's halfway event with one at time zero, so it is due at the moment of entry.
    controller->states[2].events = {{"Windup", 0.0f}};
    Standalone s(controller);
    std::vector<std::string> fired;
    s.animator.OnAnimationEvent.Add([&](const std::string& name) { fired.push_back(name); });
    // Gets the animator running in IDLE first, so that ATTACK is entered by the trigger and not at
    // the start.
    s.animator.Advance(0.1f);
    s.animator.SetTrigger("ATTACK");
    EXPECT_TRUE(fired.empty());
    s.animator.Advance(0.1f);
    EXPECT_THAT(fired, ElementsAre("Windup"));
    s.animator.Advance(0.1f);
    // The third step stays inside ATTACK's first second, so the event at zero isn't due again.
    EXPECT_EQ(fired.size(), 1u);
}

TEST(Animator, APlayInAnEventHandlerDropsTheRestOfThatStepsEvents) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{.name = "A", .length = 1.0f, .events = {{"a1", 0.2f}, {"a2", 0.6f}}},
                          {.name = "B", .length = 1.0f, .events = {{"b0", 0.0f}}}};
    Standalone s(controller);
    std::vector<std::string> fired;
    s.animator.OnAnimationEvent.Add([&](const std::string& name) {
        fired.push_back(name);
        if (name == "a1") {
            s.animator.Play("B");
        }
    });
    // One step long enough for both a1 at 0.2 s and a2 at 0.6 s. The handler leaves A at a1, so a2
    // must not fire, and B's event at zero waits for the next Advance.
    s.animator.Advance(0.9f);
    EXPECT_THAT(fired, ElementsAre("a1"));
    s.animator.Advance(0.1f);
    EXPECT_THAT(fired, ElementsAre("a1", "b0"));
}

// Run under the sanitizers: the animator must not touch itself after the handler freed it.
TEST(Animator, AnEventHandlerMayFreeItsAnimatorOutright) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{.name = "S", .length = 1.0f, .events = {{"first", 0.1f}, {"second", 0.2f}}}};
    Standalone s(controller);
    // Tells the test whether the animator still exists; `s.animator` can't be used for that after
    // the handler has run.
    Ref<Animator> ref(&s.animator);
    int fired = 0;
    s.animator.OnAnimationEvent.Add([&](const std::string&) {
        // Counted first, so the handler has nothing left to do with its captures once the animator
        // is gone.
        ++fired;
        // Frees the node and with it the animator whose event is being raised, in the middle of
        // its Advance.
        s.node.reset();
    });
    // Three loops' worth of both events are due in this step, yet just the very first may fire.
    s.animator.Advance(3.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(ref);
}

TEST_F(AnimSceneTest, AnEventHandlerThatDestroysAnimatorsStopsThemAtOnce) {
    auto controller = std::make_shared<AnimatorController>();
    // The clip lasts about three frames at 1/60 s, so an animator that played on would come round
    // to its event at zero again within the frames run below.
    controller->states = {{.name = "S", .length = 0.05f, .events = {{"hit", 0.0f}}}};
    Node& first = scene.CreateRoot("First");
    Node& second = scene.CreateRoot("Second");
    auto& a = first.AddComponent<Animator>(controller);
    auto& b = second.AddComponent<Animator>(controller);
    int firstHits = 0;
    int secondHits = 0;
    a.OnAnimationEvent.Add([&](const std::string&) {
        ++firstHits;
        scene.Destroy(&first);
        scene.DestroyImmediate(&second); // later in the same pass
    });
    b.OnAnimationEvent.Add([&](const std::string&) { ++secondHits; });
    // `a` and `b` refer to animators destroyed during these frames and must not be used
    // afterwards; the counters and the scene are what is left to check.
    Frames(3);
    EXPECT_EQ(firstHits, 1);
    EXPECT_EQ(secondHits, 0);
    EXPECT_EQ(scene.Find("First"), nullptr);
}

TEST_F(AnimSceneTest, OnlyLiveEnabledAnimatorsOfTheScenePlay) {
    auto controller = CreatureController();
    Node& enabled = scene.CreateRoot("Enabled");
    Node& disabled = scene.CreateRoot("Disabled");
    Node& inactive = scene.CreateRoot("Inactive");
    Node& tree = scene.CreateTemplate("Template");
    // The animation service is bound to the fixture's scene, and no loop steps this one.
    Scene other;
    Node& elsewhere = other.CreateRoot("Elsewhere");
    std::vector<Animator*> animators;
    // The order sets the indices used below: 0 is the one expected to play, 1 is the one to
    // disable.
    for (Node* n : {&enabled, &disabled, &inactive, &tree, &elsewhere}) {
        animators.push_back(&n->AddComponent<Animator>(controller));
    }
    animators[1]->SetEnabled(false);
    inactive.SetActive(false);

    Frames(6);
    EXPECT_GT(animators[0]->normalizedTime(), 0.0f);
    for (std::size_t i = 1; i < animators.size(); ++i) {
        EXPECT_EQ(animators[i]->normalizedTime(), 0.0f) << i;
    }

    Time::SetTimeScale(0.0f);
    const float before = animators[0]->normalizedTime();
    Frames(3);
    EXPECT_EQ(animators[0]->normalizedTime(), before) << "game time stopped";
}

TEST_F(AnimSceneTest, ACopyFromATemplateShareTheControllerButNotTriggersOrListeners) {
    Node& tree = scene.CreateTemplate("Skin");
    auto& original = tree.AddComponent<Animator>(CreatureController());
    int heard = 0;
    original.OnAnimationEvent.Add([&](const std::string&) { ++heard; });

    Node& copy = scene.Instantiate(tree);
    auto* animator = copy.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Compares pointers: the copy uses the very same controller object and not an equal one.
    EXPECT_EQ(animator->controller(), original.controller());
    animator->SetTrigger("ATTACK");
    // 40 frames are about 0.67 s, past the hit at 0.5 s and before the 1 s clip loops. The copy
    // has therefore raised its event, and a listener copied from the template would have been
    // heard.
    Frames(40); // past ATTACK's hit moment
    EXPECT_TRUE(animator->IsName("ATTACK"));
    EXPECT_TRUE(original.IsName("IDLE"));
    EXPECT_FALSE(original.IsTriggerSet("ATTACK"));
    EXPECT_EQ(heard, 0);
}

TEST(Animator, PlayingAnUnknownStateWarnsAndKeepsTheState) {
    Standalone s(CreatureController());
    // Must exist before Play is called, so that the warning lands in it.
    Console::Capture capture;
    EXPECT_FALSE(s.animator.Play("FLY"));
    EXPECT_TRUE(s.animator.IsName("IDLE"));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Lines()[0].text, HasSubstr("\"FLY\""));
}

TEST(Animator, AnUnsoundControllerPlaysWithoutCrashing) {
    auto controller = std::make_shared<AnimatorController>();
    // Length zero makes every loop and exit due at once, and the second transition below leads
    // back to the same state, so an unlimited update would never finish.
    controller->states = {{.name = "Zero", .length = 0.0f, .events = {{"tick", 0.0f}}}};
    // The target state doesn't exist, so setting GO must leave the animator where it is.
    controller->transitions = {{.from = "", .to = "Nowhere", .trigger = "GO"},
                               {.from = "Zero", .to = "Zero"}};
    Standalone s(controller);
    int ticks = 0;
    s.animator.OnAnimationEvent.Add([&](const std::string&) { ++ticks; });
    s.animator.SetTrigger("GO");
    s.animator.Advance(1.0f);
    EXPECT_TRUE(s.animator.IsName("Zero"));
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 300) << "a zero-length clip's loops and exits are bounded per update";

    // A controller without states has no current state, and its name reads as empty.
    Standalone empty(std::make_shared<AnimatorController>());
    empty.animator.SetTrigger("GO");
    empty.animator.Advance(1.0f);
    EXPECT_EQ(empty.animator.currentStateName(), "");
    // With no controller at all, Advance has nothing to play, and Play reports an unknown state
    // like any other.
    Standalone none(nullptr);
    none.animator.Advance(1.0f);
    Console::Capture capture;
    EXPECT_FALSE(none.animator.Play("Zero"));
    EXPECT_TRUE(capture.Contains("no state \"Zero\""));
}

TEST(AnimatorController, ValidateNamesEveryFaultWithItsField) {
    AnimatorController c;
    // Faults in the first state: no length, an event without a name, and a normalized time of 2
    // where 1 is the end. The second repeats the name A and has a negative speed.
    c.states = {{.name = "A", .length = 0.0f, .events = {{"", 2.0f, true}}}, {.name = "A", .speed = -1.0f}};
    c.defaultState = "B";
    // The first leaves an unknown state and the second enters one. The third has no `from`, so it
    // starts from any state, but lacks the trigger that this requires.
    c.transitions = {{.from = "X", .to = "A", .trigger = "T"}, {.from = "A", .to = "Y"}, {.to = "A"}};
    const std::vector<std::string> errors = c.Validate("content/anim.json", "controllers[3]");
    // The order is checked too: states with their events first, then the default state, then the
    // transitions. Each message starts with the file and field prefix passed in.
    EXPECT_THAT(errors,
                ElementsAre("content/anim.json: controllers[3].states[0].length: expected a positive "
                            "number of seconds",
                            HasSubstr("states[0].events[0].name: expected"),
                            HasSubstr("states[0].events[0].time: expected a moment inside the clip, 0 to 1"),
                            HasSubstr("states[1].name: expected a name no other state has"),
                            HasSubstr("states[1].speed: expected"), HasSubstr("defaultState: expected"),
                            HasSubstr("transitions[0].from: expected"),
                            HasSubstr("transitions[1].to: expected the name of a state, not \"Y\""),
                            HasSubstr("transitions[2].trigger: expected a trigger on an any-state")));
    // The controller shared by the tests above must itself be without faults.
    EXPECT_TRUE(CreatureController()->Validate("creature.json").empty());
}
