/*
 * Checks that the stack returns the pushed pointers themselves in reverse order and that Peek and
 * Pop throw InvalidOperationException while it is empty.
 */
#include "commons/automaton/UnlimitedStack.h"

#include <gtest/gtest.h>

#include "SpyState.h"
#include "commons/automaton/InvalidOperationException.h"

using namespace Thornvale::Commons::PushdownAutomaton;

TEST(UnlimitedStackTest, LastInFirstOutAndThrowsWhenEmpty) {
    std::vector<std::string> log;
    SpyState p{"P", log}, q{"Q", log};
    UnlimitedStack stack;
    EXPECT_THROW(stack.Peek(), InvalidOperationException);
    EXPECT_THROW(stack.Pop(), InvalidOperationException);

    stack.Push(&p);
    stack.Push(&q);
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Peek(), &q);
    EXPECT_EQ(stack.Pop(), &q);
    EXPECT_EQ(stack.Pop(), &p);
    // Two pushes and two pops leave it empty again, so it throws as a fresh one does.
    EXPECT_THROW(stack.Pop(), InvalidOperationException);

    stack.Push(&p);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
}
