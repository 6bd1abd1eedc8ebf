/*
 * Checks how outlines lose points that lie close to a straight line, and how the remaining edges
 * are grouped into chains for the sides a block does not share. Most tests pass one outline at a
 * time through Run, which calls SimplificationUtility::Simplify and gathers chains in the fixture
 * across calls. The last test sends whole sets of outlines through
 * DestructibleBlock::UpdateGeometry and looks for edges that meet. The tolerance is the static
 * SimplificationUtility::Epsilon, so a test sets it before simplifying.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "FrontFaceMeasure.h"
#include "GeometryTestUtil.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/Scene.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/SimplificationUtility.h"

using engine::Vec2;

namespace {

class SimplificationUtilityTest : public ::testing::Test {
protected:
    // Epsilon outlives the fixture, so a value left behind would reach later tests in the same
    // process. Those that set none, such as the chain tests, rely on 0 to keep every point.
    void TearDown() override { SimplificationUtility::Epsilon = 0; }

    // Simplifies `outline` (world units) against `bounds` (world units) and returns the kept
    // points in world units; chains land in `chains`.
    std::vector<Vec2> Run(ClipperLib::Path outline, Vec2 lower, Vec2 upper) {
        ClipperLib::Path result;
        const SimplificationUtility::Bounds bounds{VectorExtensions::ToIntPoint(lower),
                                                   VectorExtensions::ToIntPoint(upper)};
        // Run does not clear chains, so repeated calls add to them, while kept holds only the
        // answer of the latest call.
        kept = SimplificationUtility::Simplify(outline, chains, bounds, result);
        std::vector<Vec2> points;
        for (auto& p : result)
            points.push_back(VectorExtensions::ToVector2(p));
        return points;
    }
    // Copies the chains into plain vectors, so that a whole list can be compared with the expected
    // one in a single EXPECT_EQ.
    std::vector<std::vector<Vec2>> ChainList() const {
        std::vector<std::vector<Vec2>> out;
        for (std::size_t i = 0; i < chains.Count(); ++i)
            out.emplace_back(chains[i].begin(), chains[i].end());
        return out;
    }

    EdgeChains chains;
    bool kept = false;
};

// In the second case the middle point is 500 units off its line, well under 1000, but only 900
// units above the side y = 1, and that nearness alone keeps it.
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
        EXPECT_EQ(points.front(), VectorExtensions::ToVector2(c.outline.front()))
            << "first point always kept";
        EXPECT_EQ(points.back(), VectorExtensions::ToVector2(c.outline.back())) << "last point always kept";
    }
    // Index 1 now holds the corner that followed (1.5, 1.205), which shows that this very point
    // was removed and not another one.
    EXPECT_EQ(Run(cases[0].outline, {1, 1}, {2, 2})[1], Vec2(1.8f, 1.2f));
}

// The points between 1.2 and 1.8 are at distance 0 from the line, so this pins the limit case: a
// distance equal to an Epsilon of 0 does not remove a point.
TEST_F(SimplificationUtilityTest, EpsilonZeroKeepsEveryCollinearPoint) {
    const auto outline =
        PathOf({{1.2f, 1.2f}, {1.3f, 1.2f}, {1.4f, 1.2f}, {1.5f, 1.2f}, {1.8f, 1.2f}, {1.5f, 1.8f}});
    EXPECT_EQ(Run(outline, {1, 1}, {2, 2}).size(), 6u);
}

TEST_F(SimplificationUtilityTest, ChainsAreMaximalRunsOfEdgesOffTheSharedSides) {
    const std::vector<Vec2> innerCorners{{1, 2}, {1, 1}, {2, 1}, {2, 2}};
    struct Case {
        const char* name;
        ClipperLib::Path outline;
        // The box whose sides count as shared. For the corner block it reaches out to -1, so the
        // edges at x = 0 and y = 0 lie on no side and form a chain, while those at x = 1 and y = 1
        // are seams.
        Vec2 lower, upper;
        // A chain breaks at an edge on a shared side. With the seam from (1.2, 1) to (1.8, 1), the
        // closing edge forms a second chain that ends at the first point, and it is not joined to
        // the chain that starts there.
        std::vector<std::vector<Vec2>> chains;
    } cases[] = {
        {"untouched inner block: seams only", PathOf({{1, 2}, {1, 1}, {2, 1}, {2, 2}}), {1, 1}, {2, 2}, {}},
        {"untouched corner block: left and bottom are terrain border",
         PathOf({{0, 1}, {0, 0}, {1, 0}, {1, 1}}),
         {-1, -1},
         {1, 1},
         {{{0, 1}, {0, 0}, {1, 0}}}},
        {"island: one closed chain repeating its first point",
         PathOf({{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}}),
         {1, 1},
         {2, 2},
         {{{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}, {1.5f, 1.8f}}}},
        {"seam in the middle: the first point ends the last chain",
         PathOf({{1.5f, 1.8f}, {1.2f, 1}, {1.8f, 1}}),
         {1, 1},
         {2, 2},
         {{{1.5f, 1.8f}, {1.2f, 1}}, {{1.8f, 1}, {1.5f, 1.8f}}}},
        {"two points: there and back",
         PathOf({{1.2f, 1.2f}, {1.8f, 1.8f}}),
         {1, 1},
         {2, 2},
         {{{1.2f, 1.2f}, {1.8f, 1.8f}, {1.2f, 1.2f}}}},
    };
    for (auto& c : cases) {
        // Without this, the chains of earlier cases would still be in the list compared below.
        chains.Clear();
        Run(c.outline, c.lower, c.upper);
        // An outline is kept even when it yields no chain, as with the untouched inner block.
        EXPECT_TRUE(kept) << c.name;
        EXPECT_EQ(ChainList(), c.chains) << c.name;
    }
}

TEST_F(SimplificationUtilityTest, ChainsOfSeveralOutlinesAccumulate) {
    Run(PathOf({{1.5f, 1.8f}, {1.2f, 1.2f}, {1.8f, 1.2f}}), {1, 1}, {2, 2});
    Run(PathOf({{1.5f, 1.1f}, {1.4f, 1.15f}, {1.6f, 1.15f}}), {1, 1}, {2, 2});
    // Both triangles are clear of the sides, so each gives one closed chain, stored in the order
    // of the calls.
    EXPECT_EQ(chains.Count(), 2u);
    EXPECT_EQ(chains[1].front(), Vec2(1.5f, 1.1f));
}

// Two points are the least that is kept, as the there-and-back case above shows; one point or none
// gives false, no points and no chain.
TEST_F(SimplificationUtilityTest, DropsOutlinesOfFewerThanTwoPoints) {
    EXPECT_TRUE(Run(PathOf({{1.5f, 1.5f}}), {1, 1}, {2, 2}).empty());
    EXPECT_FALSE(kept);
    Run({}, {1, 1}, {2, 2});
    EXPECT_FALSE(kept);
    EXPECT_TRUE(chains.Empty());
}

// Whether two edges of the outlines cross or touch away from their shared corners.
bool AnyEdgesMeet(const ClipperLib::Paths& outlines) {
    struct Edge {
        ClipperLib::IntPoint a, b;
    };
    std::vector<Edge> edges;
    // Edges of all outlines go into one list, so a hole is also tested against the outline around
    // it. The modulo adds the closing edge from the last point to the first.
    for (const auto& path : outlines)
        for (std::size_t i = 0; i < path.size(); ++i)
            edges.push_back({path[i], path[(i + 1) % path.size()]});
    // The sign tells on which side of the line from a to b the point c lies: 1 for left, -1 for
    // right, 0 for on the line.
    auto orient = [](ClipperLib::IntPoint a, ClipperLib::IntPoint b, ClipperLib::IntPoint c) {
        const double o = double(b.X - a.X) * double(c.Y - a.Y) - double(b.Y - a.Y) * double(c.X - a.X);
        return o > 0 ? 1 : o < 0 ? -1 : 0;
    };
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge &e = edges[i], &f = edges[j];
            // Corners are matched by coordinates, so two edges with a common end point are passed
            // over even when they are not neighbours in an outline.
            if (e.a == f.a || e.a == f.b || e.b == f.a || e.b == f.b)
                continue;
            // Edges on one line need their own test: all four signs are 0 there, so the crossing
            // test below would report them however far apart they are.
            if (orient(e.a, e.b, f.a) == 0 && orient(e.a, e.b, f.b) == 0) { // on one line: do they overlap?
                auto along = [&](ClipperLib::IntPoint p) {
                    return double(p.X - e.a.X) * double(e.b.X - e.a.X) +
                           double(p.Y - e.a.Y) * double(e.b.Y - e.a.Y);
                };
                // Positions are measured along e without dividing by its length. For e from x = 0
                // to 10, length is 100; f from 5 to 20 gives 50 and 200 and overlaps, while f from
                // 12 to 20 starts at 120 and does not.
                const double length = along(e.b), s = along(f.a), t = along(f.b);
                if (std::max(s, t) > 0 && std::min(s, t) < length)
                    return true;
                continue;
            }
            // Each edge must have its ends on opposite sides of the other. A product of 0 means
            // that an end lies on the other edge's line, so a mere touch counts too.
            if (orient(e.a, e.b, f.a) * orient(e.a, e.b, f.b) <= 0 &&
                orient(f.a, f.b, e.a) * orient(f.a, f.b, e.b) <= 0)
                return true;
        }
    return false;
}

// The game's 1 % of a 1.5 block. A thin tongue of air (between the edges to (37448, 1050000) and
// back from (10326, 1050000)) whose tip the simplification would cut off across the tongue's
// other side, the same outline started where that shortcut meets the closing edge, and a hole
// just inside a bump of its outline that the bump's shortcut would leave outside.
TEST_F(SimplificationUtilityTest, NoRemovalMakesEdgesCrossTheClosingEdgeIncluded) {
    SimplificationUtility::Epsilon = 1500;
    const ClipperLib::Path tongue{{150000, 1050000}, {117604, 1050000}, {81055, 1033253}, {44898, 1041483},
                                  {37448, 1050000},  {10326, 1050000},  {23648, 1045517}, {71595, 1035238},
                                  {103676, 1016641}, {118700, 982739},  {110927, 946481}, {83326, 921716},
                                  {46441, 917904},   {0, 927860},       {0, 900000},      {150000, 900000}};
    // The same ring, begun at index 4. The edge from (44898, 1041483) to (37448, 1050000) becomes
    // the closing one, and its two ends become the last and first points.
    ClipperLib::Path fromTheTip(tongue.begin() + 4, tongue.end());
    fromTheTip.insert(fromTheTip.end(), tongue.begin(), tongue.begin() + 4);
    // The left side is put at -150000, away from the outline's edge at x = 0, which therefore is
    // not a shared side.
    const SimplificationUtility::Bounds leftBorder{{-150000, 900000}, {150000, 1050000}};
    // The hole case stays at least 19000 units from these sides, so they protect no point. Its
    // bump at y = 281000 is 1000 above the line y = 280000, within Epsilon, but cutting it off
    // would leave the hole's top at 280500 outside.
    const SimplificationUtility::Bounds inner{{150000, 150000}, {300000, 300000}};
    struct Case {
        const char* name;
        ClipperLib::Paths outlines;
        SimplificationUtility::Bounds bounds;
    } cases[] = {
        {"tongue of air", {tongue}, leftBorder},
        {"tongue of air, started at its tip", {fromTheTip}, leftBorder},
        {"hole under a bump",
         {{{170000, 170000}, {280000, 170000}, {280000, 280000}, {225000, 281000}, {170000, 280000}},
          {{225000, 280500}, {226000, 270000}, {224000, 270000}}},
         inner},
    };
    engine::Scene scene;
    engine::SceneNode* node = scene.CreateNode("Block");
    node->AddComponent<engine::MeshDisplay>();
    auto* block = node->AddComponent<DestructibleBlock>();
    block->Init(9, 15, 1);
    for (const Case& c : cases) {
        // Stops if the input already has edges that meet, since the check after simplification
        // would then prove nothing.
        ASSERT_FALSE(AnyEdgesMeet(c.outlines)) << c.name << ": the clipper's outline is simple";
        block->UpdateGeometry(c.outlines, c.bounds);
        EXPECT_FALSE(AnyEdgesMeet(block->Polygons())) << c.name;
        // Compares the area of the mesh's front face with that enclosed by the simplified
        // outlines, so the triangles must match the outlines as well.
        EXPECT_NEAR(MeasureFrontFace(*block->GetMesh()).area, NonZeroSoilArea(block->Polygons()), 1e-9)
            << c.name;
    }
}

} // namespace
