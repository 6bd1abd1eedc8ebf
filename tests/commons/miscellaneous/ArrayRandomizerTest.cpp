#include "commons/miscellaneous/ArrayRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Random.h"

using Thornvale::Commons::Miscellaneous::ArrayRandomizer;

namespace {

std::set<int> Draw(ArrayRandomizer<int>& randomizer, int n) {
    std::set<int> drawn;
    for (int i = 0; i < n; ++i)
        drawn.insert(randomizer.GetRandomElement());
    return drawn;
}

TEST(ArrayRandomizerTest, EachDraftReturnsEveryElementOnce) {
    const std::set<int> all{1, 2, 3, 4, 5};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        std::array<int, 5> values{1, 2, 3, 4, 5};
        ArrayRandomizer<int> randomizer(values);
        EXPECT_EQ(Draw(randomizer, 5), all);
        EXPECT_EQ(Draw(randomizer, 5), all); // the 6th call began a second draft
        // The array itself was reordered in place and still holds every element.
        EXPECT_EQ(std::set<int>(values.begin(), values.end()), all);
    }
}

TEST(ArrayRandomizerTest, NewDraftDrawsFromAllElementsAgain) {
    // Over many seeds, the call after NewDraft must be able to return the two already drawn.
    std::set<int> afterNewDraft;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        std::array<int, 5> values{1, 2, 3, 4, 5};
        ArrayRandomizer<int> randomizer(values);
        const std::set<int> firstTwo = Draw(randomizer, 2);
        randomizer.NewDraft();
        const int next = randomizer.GetRandomElement();
        if (firstTwo.count(next))
            afterNewDraft.insert(next);
    }
    EXPECT_FALSE(afterNewDraft.empty());
}

TEST(ArrayRandomizerTest, OneElementAlwaysAndEmptyRefused) {
    std::array<int, 1> one{42};
    ArrayRandomizer<int> randomizer(one);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(randomizer.GetRandomElement(), 42);
    ArrayRandomizer<int> empty(std::span<int>{});
    EXPECT_THROW(empty.GetRandomElement(), std::out_of_range);
}

} // namespace
