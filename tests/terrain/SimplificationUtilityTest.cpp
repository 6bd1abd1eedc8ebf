#include <vector>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "terrain/SimplificationUtility.h"

using engine::Vec2;

namespace {

class SimplificationUtilityTest : public ::testing::Test {
protected:
    void TearDown() override { SimplificationUtility::Epsilon = 0; }

    // Simplifies `outline` (world units) against `bounds` (world units) and returns the kept
    // points in world units; chains land in `chains`.
    std::vector<Vec2> Run(ClipperLib::Path outline, Vec2 lower, Vec2 upper) {
        ClipperLib::Path result;
        const SimplificationUtility::Bounds bounds{VectorExtensions::ToIntPoint(lower),
                                                   VectorExtensions::ToIntPoint(upper)};
        kept = SimplificationUtility::Simplify(outline, chains, bounds, result);
        std::vector<Vec2> points;
        for (auto& p : result) points.push_back(VectorExtensions::ToVector2(p));
        return points;
    }
    std::vector<std::vector<Vec2>> ChainList() const {
        std::vector<std::vector<Vec2>> out;
        for (std::size_t i = 0; i < chains.Count(); ++i) out.emplace_back(chains[i].begin(), chains[i].end());
        return out;
    }

    EdgeChains chains;
    bool kept = false;
};

TEST_F(SimplificationUtilityTest, RemovesOnlyPointsWithinEpsilonOfTheLineAndAwayFromTheSides) {
    SimplificationUtility::Epsilon = 1000; // 0.01 world units
    struct Case {
        ClipperLib::Path outline;
        std::size_t keptPoints;
    } cases[] = {
        // (1.5, 1.205) is 0.005 off the line: removed.
        {PathOf({{1.2f, 1.2f}, {1.5f, 1.205f}, {1.8f, 1.2f}, {1.8f, 1.8f}, {1.2f, 1.8f}}), 4},
        // (1.5, 1.009) is as close to the line, but lies within Epsilon of the block's lower side.
        {PathOf({{1.2f, 1.004f}, {1.5f, 1.009f}, {1.8f, 1.004f}, {1.8f, 1.8f}, {1.2f, 1.8f}}), 5},
    };
    for (auto& c : cases) {
        const auto points = Run(c.outline, {1, 1}, {2, 2});
        EXPECT_EQ(points.size(), c.keptPoints);
        EXPECT_EQ(points.front(), VectorExtensions::ToVector2(c.outline.front())) << "first point always kept";
        EXPECT_EQ(points.back(), VectorExtensions::ToVector2(c.outline.back())) << "last point always kept";
    }
    EXPECT_EQ(Run(cases[0].outline, {1, 1}, {2, 2})[1], Vec2(1.8f, 1.2f));
}

TEST_F(SimplificationUtilityTest, EpsilonZeroKeepsEveryCollinearPoint) {
    const auto outline = PathOf({{1.2f, 1.2f}, {1.3f, 1.2f}, {1.4f, 1.2f}, {1.5f, 1.2f}, {1.8f, 1.2f}, {1.5f, 1.8f}});
    EXPECT_EQ(Run(outline, {1, 1}, {2, 2}).size(), 6u);
}

TEST_F(SimplificationUtilityTest, ChainsAreMaximalRunsOfEdgesOffTheSharedSides) {
    const std::vector<Vec2> innerCorners{{1, 2}, {1, 1}, {2, 1}, {2, 2}};
    struct Case {
        const char* name;
        ClipperLib::Path outline;
        Vec2 lower, upper;
        std::vector<std::vector<Vec2>> chains;
    } cases[] = {
        {"untouched inner block: seams only", PathOf({{1, 2}, {1, 1}, {2, 1}, {2, 2}}), {1, 1}, {2, 2}, {}},
        {"untouched corner block: left and bottom are terrain border",
         PathOf({{0, 1}, {0, 0}, {1, 0}, {1, 1}}), {-1, -1}, {1, 1}, {{{0, 1}, {0, 0}, {1, 0}}}},
        {"island: one closed chain repeating its first point",
         PathOf({{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}}), {1, 1}, {2, 2},
         {{{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}, {1.5f, 1.8f}}}},
        {"seam in the middle: the first point ends the last chain",
         PathOf({{1.5f, 1.8f}, {1.2f, 1}, {1.8f, 1}}), {1, 1}, {2, 2},
         {{{1.5f, 1.8f}, {1.2f, 1}}, {{1.8f, 1}, {1.5f, 1.8f}}}},
        {"two points: there and back", PathOf({{1.2f, 1.2f}, {1.8f, 1.8f}}), {1, 1}, {2, 2},
         {{{1.2f, 1.2f}, {1.8f, 1.8f}, {1.2f, 1.2f}}}},
    };
    for (auto& c : cases) {
        chains.Clear();
        Run(c.outline, c.lower, c.upper);
        EXPECT_TRUE(kept) << c.name;
        EXPECT_EQ(ChainList(), c.chains) << c.name;
    }
}

TEST_F(SimplificationUtilityTest, ChainsOfSeveralOutlinesAccumulate) {
    Run(PathOf({{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}}), {1, 1}, {2, 2});
    Run(PathOf({{1.5f, 1.1f}, {1.4f, 1.15f}, {1.6f, 1.15f}}), {1, 1}, {2, 2});
    EXPECT_EQ(chains.Count(), 2u);
    EXPECT_EQ(chains[1].front(), Vec2(1.5f, 1.1f));
}

TEST_F(SimplificationUtilityTest, DropsOutlinesOfFewerThanTwoPoints) {
    EXPECT_TRUE(Run(PathOf({{1.5f, 1.5f}}), {1, 1}, {2, 2}).empty());
    EXPECT_FALSE(kept);
    Run({}, {1, 1}, {2, 2});
    EXPECT_FALSE(kept);
    EXPECT_TRUE(chains.Empty());
}

} // namespace
