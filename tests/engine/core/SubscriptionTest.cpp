/*
 * Checks that a subscription owns its handler's place in an event: destroying, ending or
 * overwriting it takes the handler off, moving it hands that duty on, and a copy holds nothing.
 * The tests raise the event after each change and read from the log who was still listening.
 */
#include "engine/core/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
};

} // namespace

TEST(Subscription, TakesItsHandlerOffWhenItGoesAndSurvivesItsEvent) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> ev;
    {
        Subscription sa = ev.Subscribe<&Listener::On>(&a);
        Subscription sb = ev.Subscribe<&Listener::On>(&b);
        ev.Raise(1);
    }
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{101, 201})) << "both handlers left with their subscriptions";
    // Only the event's own empty handler remains.
    EXPECT_EQ(ev.HandlerCount(), 1u);

    auto event = std::make_unique<Event<int>>();
    Subscription outlives = event->Subscribe<&Listener::On>(&a);
    // The event goes first here, so the subscription must notice that and not reach into it later.
    event.reset();
    EXPECT_FALSE(outlives.Active());
    outlives.End(); // nothing left to take off, nothing touched
}

TEST(Subscription, CopiesListenToNothingMovesCarryTheHandlerAndASecondSubscribeKeepsOne) {
    std::vector<int> log;
    Listener a{&log, 1};
    Event<int> ev;
    std::optional<Subscription> moved;
    {
        Subscription first = ev.Subscribe<&Listener::On>(&a);
        {
            const Subscription copy = first; // a component's copy: not subscribed
            EXPECT_FALSE(copy.Active());
        }
        // Moved inside the block, so the emptied source is destroyed before the next raise and
        // would show if it still took the handler off.
        moved.emplace(std::move(first));
    }
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{101})) << "the copy's and the moved-from's going took nothing off";

    Subscription again = ev.Subscribe<&Listener::On>(&a);
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{101, 102})) << "one handler per subscriber";
    // This one was superseded by the second subscribe, so its end must not remove the handler that
    // now belongs to the other.
    moved.reset();
    ev.Raise(3);
    EXPECT_EQ(log, (std::vector<int>{101, 102, 103})) << "the old subscription let go of the handler";
    // Assigning an empty subscription ends the one held before, so 4 is never logged.
    again = Subscription{};
    ev.Raise(4);
    EXPECT_EQ(log.size(), 3u);
}

TEST(Subscription, EndedDuringARaiseIsSkippedFromThenOn) {
    std::vector<int> log;
    Event<int> ev;
    struct Quitter {
        std::vector<int>* log;
        Subscription* other;
        void On(int v) {
            log->push_back(v);
            other->End();
        }
    };
    Listener late{&log, 2};
    Subscription lateSubscription;
    Quitter quitter{&log, &lateSubscription};
    Subscription first = ev.Subscribe<&Quitter::On>(&quitter);
    // Subscribed after the quitter, so it is still waiting its turn when the quitter ends it;
    // otherwise 207 would follow the 7.
    lateSubscription = ev.Subscribe<&Listener::On>(&late);
    ev.Raise(7);
    EXPECT_EQ(log, (std::vector<int>{7}));
}
