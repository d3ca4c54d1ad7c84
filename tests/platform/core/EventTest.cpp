#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwold;

TEST(Event, DispatchCallsTheSubscribersPresentWhenItStarted) {
    Event<> event;
    std::vector<std::string> calls;
    Event<>::Id second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);                         // removed mid-dispatch: still called now
        event.Add([&] { calls.push_back("added"); }); // added mid-dispatch: next time
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}
