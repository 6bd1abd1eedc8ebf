/*
 * Pins down how an event keeps and calls its handlers: in order of addition, with a built-in empty
 * handler that stays, and with changes made during a raise handled predictably.
 */
#include "commons/automaton/AutomatonEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Thornvale::Commons::PushdownAutomaton::AutomatonEvent;

TEST(AutomatonEventTest, StartsWithOneEmptyHandlerAndRaisesInOrderOfAddition) {
    AutomatonEvent event;
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(); // nothing subscribed: still fine

    std::vector<std::string> calls;
    const auto a = event.Add([&] { calls.push_back("a"); });
    event.Add([&] { calls.push_back("b"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    event.Remove(a);
    event.Remove(a);    // already gone
    event.Remove(1234); // never added
    event.Remove(0);    // cannot remove the built-in empty handler
    // The built-in handler and "b" remain; the three needless removals changed nothing.
    EXPECT_EQ(event.HandlerCount(), 2u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST(AutomatonEventTest, HandlersMayChangeTheEventWhileItIsRaised) {
    AutomatonEvent event;
    std::vector<std::string> calls;
    // Both ids are declared up front because the first handler captures them by reference. `later`
    // gets its value only after that handler is added, but before the first Raise().
    AutomatonEvent::HandlerId self = 0, later = 0;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);
        event.Remove(later);
        event.Add([&] { calls.push_back("added"); });
    });
    later = event.Add([&] { calls.push_back("later"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"})) << "removed handlers are skipped, added ones wait";
    calls.clear();
    event.Raise();
    // "self" ran once and removed itself, so only the handler it added is left to run.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}
