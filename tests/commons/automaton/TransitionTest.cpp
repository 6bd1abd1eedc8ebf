/*
 * Checks a single transition apart from any automaton: how its guards combine into IsValid(), and
 * how its target is reported. Guards run in order until one returns false, and null guards are
 * passed over. A transition built without a target stands for a return to the previous state.
 */
#include "commons/automaton/Transition.h"

#include <gtest/gtest.h>

#include "SpyState.h"
#include "commons/automaton/ArgumentNullException.h"

using namespace Thornvale::Commons::PushdownAutomaton;

namespace {

using Guard = Transition::Guard;

// Each guard, when called, records its index; `result` is what it returns.
struct GuardCase {
    const char* name;
    std::vector<int> results; // 1 = true, 0 = false, -1 = null guard
    bool valid;
    std::vector<int> evaluated; // indices of the guards that must have run, in order
};

TEST(TransitionTest, GuardsAreEvaluatedInOrderAndStopAtTheFirstFalse) {
    // In the "null between" row guard 0 passes, the null at 1 is skipped and guard 2 returns
    // false, so the record is {0, 2} and the transition is not valid.
    const GuardCase cases[] = {
        {"single null guard", {-1}, true, {}},    {"null then true", {-1, 1}, true, {1}},
        {"all true", {1, 1, 1}, true, {0, 1, 2}}, {"false stops the rest", {1, 0, 1}, false, {0, 1}},
        {"first false", {0, 1}, false, {0}},      {"null between", {1, -1, 0}, false, {0, 2}},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> evaluated;
        std::vector<Guard> guards;
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            const int result = c.results[i];
            if (result < 0) {
                guards.emplace_back(nullptr);
            } else {
                // Index and result are captured by value because they change with each turn of the
                // loop; the record is shared by reference.
                guards.emplace_back([&evaluated, i, result] {
                    evaluated.push_back(static_cast<int>(i));
                    return result == 1;
                });
            }
        }
        // The first guard is a parameter of its own; up to three guards cover the table.
        const Guard g1 = guards.size() > 1 ? guards[1] : Guard{};
        const Guard g2 = guards.size() > 2 ? guards[2] : Guard{};
        // Rows with fewer than three guards are filled up with empty ones, which neither block the
        // transition nor leave a record.
        const Transition transition(guards[0], {g1, g2});
        EXPECT_EQ(transition.IsValid(), c.valid);
        EXPECT_EQ(evaluated, c.evaluated);
    }
}

TEST(TransitionTest, ForwardTransitionReportsItsTargetAndToPreviousReportsNone) {
    std::vector<std::string> log;
    SpyState q{"Q", log};
    // Starts non-null, so the null check below shows that a missing target clears the result.
    IState* result = &q;

    const Transition toPrevious(nullptr);
    EXPECT_FALSE(toPrevious.TryGetTarget(result));
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(toPrevious.Description(), "Empty description");

    const Transition forward("to Q", &q, nullptr);
    EXPECT_TRUE(forward.TryGetTarget(result));
    EXPECT_EQ(result, &q);
    EXPECT_EQ(forward.Description(), "to Q");
}

TEST(TransitionTest, NullTargetIsRejected) {
    try {
        // The cast marks the null as a target; a bare nullptr, as in `toPrevious` above, is taken
        // as a guard.
        Transition transition(static_cast<IState*>(nullptr), nullptr);
        FAIL() << "a forward transition to null was accepted";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
}

} // namespace
