/*
 * Checks who an event calls, in which order and how often, with handlers bound to an object's
 * method or to a key's address. Listeners write id * 100 + value into a shared log, so a single
 * comparison shows which one ran, with what value and when. The handler count includes one empty
 * handler, so it reads one more than the number of subscribers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "support/AllocationCounter.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
};

TEST(Event, StartsWithOneEmptyHandlerAndRaisesInOrderOfAddition) {
    Event<int> ev;
    EXPECT_EQ(ev.HandlerCount(), 1u);
    ev.Raise(1); // nothing subscribed: harmless
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    // b goes in first, so 205 before 105 proves order of addition rather than order of id.
    ev.Add<&Listener::On>(&b);
    ev.Add<&Listener::On>(&a);
    ev.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{205, 105}));
}

TEST(Event, RemoveByIdentityAndTwiceIsHarmless) {
    Event<int> ev;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    ev.Add<&Listener::On>(&a);
    ev.Add<&Listener::On>(&b);
    ev.Remove<&Listener::On>(&a);
    ev.Remove<&Listener::On>(&a);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{201}));
    // The usual "remove, then add" subscription leaves exactly one.
    ev.Remove<&Listener::On>(&b);
    ev.Add<&Listener::On>(&b);
    ev.Remove<&Listener::On>(&b);
    ev.Add<&Listener::On>(&b);
    // The empty handler plus b; a doubled subscription would give 3.
    EXPECT_EQ(ev.HandlerCount(), 2u);
}

TEST(Event, KeyedCallablesAndRemovalDuringRaise) {
    Event<> ev;
    int calls = 0;
    int key1 = 0, key2 = 0;
    ev.Add(&key1, [&] {
        ++calls;
        // The second handler is still to come in this raise; were it called, calls would be 11.
        ev.Remove(&key2); // removed while raising: not called any more
    });
    ev.Add(&key2, [&] { calls += 10; });
    ev.Raise();
    EXPECT_EQ(calls, 1);
    ev.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Event, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    Event<> ev;
    int inner = 0;
    int keys[64];
    int added = 0;
    ev.Add(&keys[0], [&] {
        // Many additions would reallocate the list under this running handler if they went in directly.
        for (int i = 1; i < 64 && added < 63; ++i, ++added)
            ev.Add(&keys[i], [&] { ++inner; });
    });
    ev.Raise();
    EXPECT_EQ(inner, 0);
    ev.Raise();
    // The second raise adds nothing more, because added has already reached 63.
    EXPECT_EQ(inner, 63);
}

TEST(Event, CopyStartsWithoutTheSourcesHandlers) {
    Event<int> ev;
    std::vector<int> log;
    Listener a{&log, 1};
    ev.Add<&Listener::On>(&a);
    Event<int> copy = ev;
    copy.Raise(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(copy.HandlerCount(), 1u);
}

TEST(Event, RaisingAllocatesNothing) {
    Event<int> ev;
    std::vector<int> log;
    // Room for all ten entries, so the log's own growth cannot show up in the allocation count.
    log.reserve(16);
    Listener a{&log, 1};
    ev.Add<&Listener::On>(&a);
    auto before = AllocationCounter::Count();
    for (int i = 0; i < 10; ++i)
        ev.Raise(i);
    EXPECT_EQ(AllocationCounter::Count(), before);
}

} // namespace
