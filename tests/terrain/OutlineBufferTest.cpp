// Outlines rewritten in a buffer keep their memory: after one round, rewriting outlines of the
// same sizes takes nothing from the heap, however often the count of outlines goes down and up.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include "support/AllocationCounter.h"
#include "terrain/OutlineBuffer.h"

namespace {

void Write(OutlineBuffer& buffer, std::size_t outlines, ClipperLib::cInt offset) {
    buffer.Clear();
    for (std::size_t k = 0; k < outlines; ++k) {
        ClipperLib::Path& path = buffer.Add();
        for (ClipperLib::cInt i = 0; i < 40; ++i)
            path.push_back({offset + i, static_cast<ClipperLib::cInt>(k)});
    }
}

TEST(OutlineBuffer, RewritingOutlinesOfKnownSizesAllocatesNothing) {
    OutlineBuffer buffer;
    Write(buffer, 3, 0);
    Write(buffer, 3, 0); // one round: the cleared paths have a place aside
    const std::size_t before = AllocationCounter::Count();
    for (int round = 0; round < 10; ++round) {
        Write(buffer, 1, round);
        Write(buffer, 3, round);
        buffer.DropLast();
        Write(buffer, 2, round);
    }
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    ASSERT_EQ(buffer.Count(), 2u);
    EXPECT_EQ(buffer.Paths()[1].size(), 40u);
    EXPECT_EQ(buffer.Paths()[1][5], (ClipperLib::IntPoint{9 + 5, 1}));
}

} // namespace
