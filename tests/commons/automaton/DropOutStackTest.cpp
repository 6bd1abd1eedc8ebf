/*
 * Exercises a state stack of fixed capacity that overwrites its oldest entry when full. The tests
 * follow the ring through filling, wrapping, popping and clearing, and check that an empty stack
 * throws on Peek() and Pop(). The states serve only as distinct addresses; their hooks are not
 * called.
 */
#include "commons/automaton/DropOutStack.h"

#include <gtest/gtest.h>

#include "SpyState.h"
#include "commons/automaton/EmptyStackException.h"
#include "support/AllocationCounter.h"

using namespace Thornvale::Commons::PushdownAutomaton;

namespace {

struct DropOutStackTest : ::testing::Test {
    std::vector<std::string> log;
    SpyState p{"P", log}, q{"Q", log}, r{"R", log}, s{"S", log};
};

TEST_F(DropOutStackTest, WhenFullDropsTheOldestAndKeepsTheMostRecentInOrder) {
    DropOutStack stack(3);
    stack.Push(&p);
    stack.Push(&q);
    stack.Push(&r);
    EXPECT_EQ(stack.Peek(), &r);
    EXPECT_EQ(stack.Count(), 3);

    stack.Push(&s); // overwrites P
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(stack.Peek(), &s);
    EXPECT_EQ(stack.Pop(), &s);
    EXPECT_EQ(stack.Pop(), &r);
    EXPECT_EQ(stack.Pop(), &q);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_THROW(stack.Pop(), EmptyStackException);
}

TEST_F(DropOutStackTest, PopThenPushReusesTheFreedSlotAcrossTheWrap) {
    DropOutStack stack(2);
    stack.Push(&p);
    stack.Push(&q);
    stack.Push(&r); // ring wrapped: [R, Q]
    // Frees the slot R had taken over from P. S must go into that same slot, leaving Q untouched
    // underneath.
    EXPECT_EQ(stack.Pop(), &r);
    stack.Push(&s);
    EXPECT_EQ(stack.Pop(), &s);
    EXPECT_EQ(stack.Pop(), &q);
}

TEST_F(DropOutStackTest, ZeroOrNegativeCapacityRemembersNothing) {
    for (int capacity : {0, -1, -5}) {
        SCOPED_TRACE(capacity);
        DropOutStack stack(capacity);
        // The push is ignored without an error, so callers need no special case for a stack
        // without history.
        stack.Push(&p);
        EXPECT_EQ(stack.Count(), 0);
        EXPECT_THROW(stack.Peek(), EmptyStackException);
        EXPECT_THROW(stack.Pop(), EmptyStackException);
    }
}

TEST_F(DropOutStackTest, ClearEmptiesAndRestartsFromTheFirstSlot) {
    DropOutStack stack(3);
    stack.Push(&p);
    stack.Push(&q);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_THROW(stack.Peek(), EmptyStackException);
    stack.Push(&r);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Peek(), &r);
}

TEST_F(DropOutStackTest, PushAndPopDoNotAllocate) {
    DropOutStack stack(4);
    // Read after construction, so storage the constructor sets up does not count.
    const auto before = AllocationCounter::Count();
    // Of 100 pushes into 4 slots the last 96 find the stack full, so the overwriting path is
    // measured too.
    for (int i = 0; i < 100; ++i)
        stack.Push(i % 2 ? &p : &q);
    while (stack.Count() > 0)
        stack.Pop();
    EXPECT_EQ(AllocationCounter::Count(), before);
}

} // namespace
