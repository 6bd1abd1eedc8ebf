#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "commons/pools/IndexedSet.h"
#include "commons/pools/RingQueue.h"

using Thornvale::Commons::Pools::IndexedSet;
using Thornvale::Commons::Pools::RingQueue;

namespace {

// Random adds and removes against a plain vector doing the same swap-remove: the set must agree
// on membership and on order after every step (this exercises the index's deletion shifts and
// its growth).
TEST(IndexedSetTest, MatchesASwapRemoveModelOverRandomOperations) {
    std::vector<int> storage(600);
    IndexedSet<int> set;
    std::vector<int*> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
        int* item = &storage[rng() % storage.size()];
        auto it = std::find(model.begin(), model.end(), item);
        const bool present = it != model.end();
        if (rng() % 3 != 0) {
            ASSERT_EQ(set.Add(item), !present);
            if (!present)
                model.push_back(item);
        } else {
            ASSERT_EQ(set.Remove(item), present);
            if (present) {
                *it = model.back();
                model.pop_back();
            }
        }
        ASSERT_EQ(set.Count(), model.size());
        if (step % 97 == 0) {
            ASSERT_TRUE(std::equal(set.begin(), set.end(), model.begin(), model.end()));
            for (int& s : storage)
                ASSERT_EQ(set.Contains(&s), std::find(model.begin(), model.end(), &s) != model.end());
        }
    }
}

TEST(IndexedSetTest, RefusesNullAndKeepsInsertionOrderWithoutRemovals) {
    int a = 0, b = 0, c = 0;
    IndexedSet<int> set;
    EXPECT_FALSE(set.Add(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
    set.Add(&c);
    set.Add(&a);
    set.Add(&b);
    EXPECT_EQ((std::vector<int*>(set.begin(), set.end())), (std::vector<int*>{&c, &a, &b}));
    set.Clear();
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(&a));
}

TEST(RingQueueTest, FirstInFirstOutAcrossWrapAndGrowth) {
    RingQueue<int> queue;
    int next = 0, expected = 0;
    // Keep the queue partly full so head and tail wrap while it grows past several sizes.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < round + 3; ++i)
            queue.Enqueue(next++);
        for (int i = 0; i < round; ++i)
            ASSERT_EQ(queue.Dequeue(), expected++);
    }
    while (!queue.Empty())
        ASSERT_EQ(queue.Dequeue(), expected++);
    EXPECT_EQ(expected, next);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

} // namespace
