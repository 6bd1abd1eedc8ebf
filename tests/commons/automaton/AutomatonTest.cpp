/*
 * Drives whole automatons built from spy states and checks what one Tick() does: it looks for a
 * transition that may be taken, runs hooks and events around the change, then ticks the state it
 * ended in. The states write to one shared log, so tests compare exact sequences. Other tests
 * follow the history through to-previous transitions, TryGetPreviousState() and Reset(). Guards
 * capture local flags by reference, which lets a test steer an automaton after it has been built.
 */
#include "commons/automaton/Automaton.h"

#include <gtest/gtest.h>

#include <optional>

#include "SpyState.h"
#include "commons/automaton/ArgumentNullException.h"
#include "commons/automaton/AutomatonBuilder.h"
#include "commons/automaton/DropOutStack.h"
#include "commons/automaton/TransitionTable.h"
#include "commons/automaton/UnlimitedStack.h"

using namespace Thornvale::Commons::PushdownAutomaton;

namespace {

using Log = std::vector<std::string>;

// The log is declared before the states because each of them holds a reference to it.
struct AutomatonTest : ::testing::Test {
    Log log;
    SpyState p{"P", log}, q{"Q", log}, r{"R", log}, s{"S", log};
    AutomatonBuilder builder;

    // Returns what Tick logged and clears the log.
    Log TickAndTake(Automaton& automaton) {
        // Drops whatever earlier steps logged, so that the result belongs to this tick alone.
        log.clear();
        automaton.Tick();
        Log taken;
        taken.swap(log);
        return taken;
    }
};

TEST_F(AutomatonTest, ConstructorNamesTheFirstNullArgument) {
    struct Case {
        bool initial, table, stack;
        const char* expected;
    };
    // Rows with several nulls fix the order of the checks: state, then table, then stack.
    const Case cases[] = {
        {false, false, false, "Invalid initialState reference."},
        {false, true, true, "Invalid initialState reference."},
        {true, false, false, "Invalid transitionTable reference."},
        {true, false, true, "Invalid transitionTable reference."},
        {true, true, false, "Invalid stack reference."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::unique_ptr<ITransitionFunction> table;
        if (c.table)
            table = TransitionTable::Builder().Build();
        std::unique_ptr<IStateStack> stack;
        if (c.stack)
            stack = std::make_unique<UnlimitedStack>();
        // Caught by hand rather than with EXPECT_THROW because the test also reads which argument
        // the exception names.
        try {
            Automaton automaton(c.initial ? &p : nullptr, std::move(table), std::move(stack));
            FAIL() << "no exception";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.expected);
        }
    }
}

TEST_F(AutomatonTest, TickPollsGuardsAndRunsHooksAndEventsInOrder) {
    bool go = false;
    builder.From(&p).To(&q, [&] { return go; });
    Automaton automaton = builder.Build(&p);
    // The two events surround the switch itself: CurrentState() still gives the old state in the
    // first and already the new one in the second.
    automaton.OnTransitioning.Add([&] {
        log.push_back("transitioning in " + std::string(automaton.CurrentState() == &p ? "P" : "?"));
    });
    automaton.OnTransitioned.Add(
        [&] { log.push_back("transitioned in " + std::string(automaton.CurrentState() == &q ? "Q" : "?")); });
    EXPECT_TRUE(log.empty()) << "building runs no hook";

    EXPECT_EQ(TickAndTake(automaton), (Log{"P.tick"}));
    go = true;
    // One tick both makes the transition and ticks the new state, so no tick is lost to the
    // change.
    EXPECT_EQ(TickAndTake(automaton),
              (Log{"P.exit", "transitioning in P", "transitioned in Q", "Q.entry", "Q.tick"}));
    EXPECT_EQ(automaton.CurrentState(), &q);
    EXPECT_EQ(TickAndTake(automaton), (Log{"Q.tick"})) << "Q has no transitions";
}

TEST_F(AutomatonTest, TransitionToTheCurrentStateRunsEveryStepAndIsRemembered) {
    builder.From(&p).To(&p, nullptr);
    Automaton automaton = builder.Build(&p);
    EXPECT_EQ(TickAndTake(automaton), (Log{"P.exit", "P.entry", "P.tick"}));
    IState* previous = nullptr;
    EXPECT_TRUE(automaton.TryGetPreviousState(previous));
    // P was left and entered again, so it is its own previous state.
    EXPECT_EQ(previous, &p);
}

TEST_F(AutomatonTest, ToPreviousWithEmptyHistoryFallsThroughToTheNextTransition) {
    // A null guard lets its transition through, so only the history and the order of declaration
    // decide here.
    builder.From(&p).ToPrevious(nullptr).To(&q, nullptr);
    builder.From(&q).ToPrevious(nullptr).To(&r, nullptr);
    Automaton automaton = builder.Build(&p);

    automaton.Tick();
    EXPECT_EQ(automaton.CurrentState(), &q) << "empty history: to-previous skipped";
    automaton.Tick();
    EXPECT_EQ(automaton.CurrentState(), &p) << "history has P: to-previous outranks To(R)";
}

TEST_F(AutomatonTest, HistoryDepthDecidesHowFarBackTransitionsReach) {
    struct Case {
        const char* name;
        std::optional<int> capacity; // none: unbounded history
        std::vector<IState*> visitedBack;
    };
    const Case cases[] = {
        {"unbounded", std::nullopt, {&r, &q, &p}},
        {"two most recent", 2, {&r, &q, &q}},
        {"none", 0, {&s, &s, &s}},
    };
    // Shared by all the guards below: while true the automaton walks P, Q, R, S, and once false
    // only the to-previous transition is open.
    bool forward = true;
    builder.From(&p).To(&q, [&] { return forward; });
    builder.From(&q).To(&r, [&] { return forward; });
    builder.From(&r).To(&s, [&] { return forward; });
    builder.FromAny().ToPrevious([&] { return !forward; });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Automaton automaton = c.capacity ? builder.Build(&p, *c.capacity) : builder.Build(&p);
        forward = true;
        for (int i = 0; i < 3; ++i)
            automaton.Tick();
        // The walk has pushed P, Q and R. An unbounded history keeps all three, a capacity of two
        // keeps Q and R, and a capacity of zero keeps none.
        ASSERT_EQ(automaton.CurrentState(), &s);
        forward = false;
        std::vector<IState*> visited;
        for (int i = 0; i < 3; ++i) {
            automaton.Tick();
            visited.push_back(automaton.CurrentState());
        }
        // Going back uses up an entry and does not record the state being left, or the automaton
        // would bounce between two states. With capacity two it returns to R, then Q, and then
        // stays in Q because the history is empty.
        EXPECT_EQ(visited, c.visitedBack);
    }
}

TEST_F(AutomatonTest, PreviousStateIsPeekedNotPopped) {
    builder.From(&p).To(&q, nullptr);
    Automaton automaton = builder.Build(&p, 3);
    // Starts non-null to show that a failed lookup overwrites the result with null.
    IState* previous = &q;
    EXPECT_FALSE(automaton.TryGetPreviousState(previous));
    EXPECT_EQ(previous, nullptr);

    automaton.Tick();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(automaton.TryGetPreviousState(previous));
        EXPECT_EQ(previous, &p);
    }
}

TEST_F(AutomatonTest, ResetReturnsToTheInitialStateWithoutHooksAndForgetsHistory) {
    builder.From(&p).To(&q, nullptr);
    builder.From(&q).ToPrevious(nullptr);
    Automaton automaton = builder.Build(&p);
    automaton.Tick();
    ASSERT_EQ(automaton.CurrentState(), &q);

    log.clear();
    automaton.Reset();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(automaton.CurrentState(), &p);
    EXPECT_EQ(automaton.InitialState(), &p);
    IState* previous = nullptr;
    // P was in the history before the reset, so a failed lookup proves the history was emptied.
    EXPECT_FALSE(automaton.TryGetPreviousState(previous));
}

TEST_F(AutomatonTest, NullTargetIsRejectedWhereItIsDeclared) {
    // The exception comes from To() itself, with no call to Build().
    EXPECT_THROW(builder.From(&p).To(nullptr, nullptr), ArgumentNullException);
}

} // namespace
