// The flat table of touching pairs agrees with a plain map through any mix of adds and erases
// (erasing moves later entries back into the hole, the easy place to lose one), and a working
// set of pairs that begin and end touching costs no allocation once the table has grown.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "engine/physics/ContactPairTable.h"
#include "support/AllocationCounter.h"

using engine::ContactPairTable;

namespace {

std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{a} << 32) | b;
}

TEST(ContactPairTableTest, AgreesWithAMapThroughRandomAddsAndErases) {
    // Few distinct keys, so runs of neighbouring slots form and erases shift them.
    for (std::uint32_t keyRange : {8u, 60u, 700u}) {
        std::mt19937 random(keyRange);
        ContactPairTable table;
        std::map<std::uint64_t, int> reference;
        for (int op = 0; op < 20000; ++op) {
            const std::uint64_t key = Key(1 + random() % keyRange, 1 + random() % 5);
            if (random() % 3 != 0) {
                ++table.FindOrAdd(key).touchingChildren;
                ++reference[key];
            } else {
                table.Erase(key);
                reference.erase(key);
            }
            ASSERT_EQ(table.Size(), reference.size()) << "op " << op;
        }
        for (std::uint32_t a = 1; a <= keyRange; ++a) {
            for (std::uint32_t b = 1; b <= 5; ++b) {
                const auto it = reference.find(Key(a, b));
                ContactPairTable::Pair* pair = table.Find(Key(a, b));
                ASSERT_EQ(pair != nullptr, it != reference.end()) << a << "," << b;
                if (pair) {
                    EXPECT_EQ(pair->touchingChildren, it->second);
                }
            }
        }
    }
}

TEST(ContactPairTableTest, PairsThatComeAndGoAllocateNothingOnceGrown) {
    ContactPairTable table;
    auto cycle = [&table](std::uint32_t round) {
        for (std::uint32_t i = 1; i <= 400; ++i)
            table.FindOrAdd(Key(i, i + round));
        for (std::uint32_t i = 1; i <= 400; ++i)
            table.Erase(Key(i, i + round));
    };
    cycle(0);
    const auto before = AllocationCounter::Count();
    for (std::uint32_t round = 1; round < 50; ++round)
        cycle(round);
    EXPECT_EQ(AllocationCounter::Count(), before);
    EXPECT_EQ(table.Size(), 0u);
}

} // namespace
