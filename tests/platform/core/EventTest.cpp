#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

// An object that can die in the middle of a test, as a destroyed component does.
class Owner : public Object {
public:
    void Kill() { MarkDestroyed(); }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(Event, DispatchCallsTheSubscribersPresentWhenItStarted) {
    Event<> event;
    Calls calls;
    Event<>::Id second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);                         // removed mid-dispatch: still called now
        event.Add([&] { calls.push_back("added"); }); // added mid-dispatch: next time
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "added"}));
}

// GCC 12 at -O3 reports a false -Wrestrict overlap (or, depending on what was included
// before, a false -Wstringop-overflow) in std::string's inlined copy here, a known false
// positive of that compiler: the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
TEST(Event, AHandlerMayRaiseTheSameEventAgain) {
    Event<int> event;
    Calls calls;
    event.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth < 2) {
            event.Invoke(depth + 1);
        }
    });
    // Every nested dispatch calls both handlers; the outer one resumes where it was.
    event.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(calls, (Calls{"a0", "a1", "a2", "b2", "b1", "b0"}));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(Event, AHandlerThatRemovesItselfDuringANestedDispatchIsGoneFromThenOn) {
    Event<> event;
    Calls calls;
    Event<>::Id once = 0;
    bool nested = false;
    once = event.Add([&] {
        calls.push_back("once");
        event.Remove(once);
        if (!nested) {
            nested = true;
            event.Invoke(); // starts after the removal: does not call "once" again
        }
    });
    event.Add([&] { calls.push_back("other"); });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"once", "other", "other"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"other"}));
}

TEST(Event, AHandlerWhoseOwnerDiesIsSkippedAtOnceEvenInTheRunningDispatch) {
    Event<> event;
    Owner first;
    Owner second;
    Calls calls;
    event.Add(&first, [&] {
        calls.push_back("first");
        first.Kill();  // its own owner: this call finishes normally
        second.Kill(); // the next handler's owner: skipped in this very dispatch
    });
    event.Add(&second, [&] { calls.push_back("second"); });
    event.Add([&] { calls.push_back("unowned"); });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "unowned"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"unowned"}));
    EXPECT_EQ(event.Count(), 1u) << "handlers of dead owners are dropped";
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    Calls calls;
    event->Add([&] {
        calls.push_back("first");
        event.reset();
    });
    event->Add([&] { calls.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(calls, (Calls{"first", "second"}));
}

TEST(Event, RemoveOwnerDropsOnlyThatOwnersHandlers) {
    Event<> event;
    Owner a;
    Owner b;
    Calls calls;
    event.Add(&a, [&] { calls.push_back("a1"); });
    event.Add(&b, [&] { calls.push_back("b"); });
    event.Add(&a, [&] { calls.push_back("a2"); });
    event.RemoveOwner(&a);
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST(Subscription, UnsubscribesWhenDestroyedAndMayOutliveTheEvent) {
    Calls calls;
    std::optional<Subscription> kept;
    {
        Event<> event;
        {
            Subscription gone = event.Subscribe([&] { calls.push_back("gone"); });
        }
        kept = event.Subscribe([&] { calls.push_back("kept"); });
        event.Invoke();
        EXPECT_EQ(calls, (Calls{"kept"}));
    }
    // The event is gone; cancelling, moving and destroying the handle are all harmless.
    Subscription moved = std::move(*kept);
    moved.Cancel();
    kept.reset();
}

TEST(Subscription, MovingAssignsCancelsTheOldHandlerAndKeepsTheNewOne) {
    Event<> event;
    Calls calls;
    Subscription sub = event.Subscribe([&] { calls.push_back("old"); });
    sub = event.Subscribe([&] { calls.push_back("new"); });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"new"}));
    Subscription released = event.Subscribe([&] { calls.push_back("released"); });
    released.Release();
    sub.Cancel();
    calls.clear();
    { Subscription gone = std::move(released); }
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"released"}));
}

TEST(Subscription, CancellingDuringTheDispatchTakesEffectFromTheNextOne) {
    Event<> event;
    Calls calls;
    Subscription later;
    Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        later.Cancel();
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "later", "first"}));
}

TEST(Event, ACopyHasNoHandlersAndAMovedFromEventIsStillUsable) {
    Event<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    Event<> copy(event);
    copy.Invoke();
    EXPECT_EQ(calls, 0);

    Event<> moved(std::move(event));
    moved.Invoke();
    EXPECT_EQ(calls, 1) << "handlers move with the event";
    // The moved-from event is empty but must still take handlers.
    event.Add([&] { calls += 10; });
    event.Invoke();
    EXPECT_EQ(calls, 11);
    Event<> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved.Count(), 0u);
    moved.Invoke();
    assigned.Invoke();
    EXPECT_EQ(calls, 12);
}

TEST(Callback, EmptyInvokesNothingAndAssigningReplacesTheSlot) {
    Callback<int> callback;
    EXPECT_FALSE(callback);
    callback.Invoke(1); // nothing happens
    int sum = 0;
    callback = [&](int v) { sum += v; };
    EXPECT_TRUE(callback);
    callback(2);
    callback = [&](int v) { sum += 100 * v; };
    callback(3);
    EXPECT_EQ(sum, 302);
    callback.Clear();
    EXPECT_FALSE(callback);
    callback(4);
    EXPECT_EQ(sum, 302);
    Callback<int> copy(callback = [&](int v) { sum += v; });
    EXPECT_FALSE(copy) << "a copy is empty";
}

TEST(Callback, AHandlerMayReassignOrClearItsOwnSlot) {
    Callback<> callback;
    Calls calls;
    std::string captured = "first";
    callback = [&, captured] {
        callback = [&] { calls.push_back("second"); }; // destroys the running lambda's slot
        calls.push_back(captured);                     // its captures must still be readable
    };
    callback();
    callback();
    callback = [&] {
        callback.Clear();
        calls.push_back("cleared");
    };
    callback();
    callback();
    EXPECT_EQ(calls, (Calls{"first", "second", "cleared"}));
    EXPECT_FALSE(callback);
}
