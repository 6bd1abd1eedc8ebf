// The convex cut's exact tests: which polygons it takes as strictly convex, and whether a cut
// takes soil from a block, checked against the clipper library's own difference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "terrain/ConvexCut.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Swapping the order of the corners keeps the shape but flips the sign of its area, which is how a
// hole is written and how a cut is tried the other way round.
Path Reversed(Path p) {
    return {p.rbegin(), p.rend()};
}

// Counter-clockwise only while x0 < x1 and y0 < y1, so callers pass the lower corner first.
Path Square(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt x1, ClipperLib::cInt y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; // counter-clockwise
}

// The areas are signed, so clockwise holes subtract themselves: the 100 x 100 block with its 20 x
// 20 hole gives 10000 - 400 = 9600.
double SoilArea(const Paths& paths) {
    double area = 0;
    for (const Path& p : paths)
        area += ClipperLib::Area(p);
    return area;
}

// The reference answer: the soil left after the clipper's own difference, to be compared with
// SoilArea of the untouched soil.
double LibraryDifferenceArea(const Paths& soil, const Path& cut) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(soil, ClipperLib::ptSubject, true);
    clipper.AddPath(cut, ClipperLib::ptClip, true);
    Paths out;
    // Under the non-zero rule a clockwise cut (winding -1) still counts as filled, while a
    // clockwise hole in the soil cancels its outline to 0 and stays empty.
    clipper.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return SoilArea(out);
}

TEST(ConvexCut, HoldsOnlyStrictlyConvexPolygonsEitherWayRound) {
    // The star turns the same way at all five corners, so checking turns alone would let it
    // through; it fails because it goes round twice. The last square has corners exactly at
    // kCoordinateLimit, so the limit itself is already out of range.
    const struct {
        const char* name;
        Path polygon;
        bool held;
    } cases[] = {
        {"square", Square(0, 0, 10, 10), true},
        {"square clockwise", Reversed(Square(0, 0, 10, 10)), true},
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"two corners", {{0, 0}, {10, 0}}, false},
        {"repeated corner", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, false},
        {"straight corner", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"reflex corner", {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, false},
        {"star winding twice", {{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}}, false},
        {"beyond the range", Square(0, 0, ConvexCut::kCoordinateLimit, 10), false},
    };
    for (const auto& c : cases) {
        ConvexCut cut;
        EXPECT_EQ(cut.Set(c.polygon), c.held) << c.name;
        EXPECT_EQ(cut.Held(), c.held) << c.name;
        if (c.held) {
            // A positive area means counter-clockwise, so the clockwise square has to come out of
            // Set turned round.
            EXPECT_GT(ClipperLib::Area(cut.Corners()), 0) << c.name << ": kept counter-clockwise";
        }
    }
}

TEST(ConvexCut, TellsExactlyWhenACutTakesNoSoil) {
    // Soil: a block 0..100 with a hole 40..60 (clockwise), and an island 45..55 inside the hole.
    const Paths block = {Square(0, 0, 100, 100)};
    const Paths holed = {Square(0, 0, 100, 100), Reversed(Square(40, 40, 60, 60))};
    const Paths islanded = {Square(0, 0, 100, 100), Reversed(Square(40, 40, 60, 60)), Square(45, 45, 55, 55)};
    // Its tips lie 10 units from the centre: moved to (110, 50) the left tip is at (100, 50), just
    // on the block's side, and moved to (109, 50) it is at 99, one unit into the soil.
    const Path diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}; // centred on the origin
    auto moved = [](Path p, ClipperLib::cInt dx, ClipperLib::cInt dy) {
        for (IntPoint& q : p)
            q = {q.X + dx, q.Y + dy};
        return p;
    };
    // Contact along a side or at a corner takes nothing; only shared interior counts. The last two
    // cases have a triangle of soil where x + y <= 100: the square from (60, 60) lies within its
    // bounding box but starts at a sum of 120, so it misses, while the one from (49, 49) starts at
    // 98 and takes a sliver.
    const struct {
        const char* name;
        Paths soil;
        Path cut;
        bool noSoil;
    } cases[] = {
        {"far in the air", block, moved(diamond, 300, 300), true},
        {"touching a side from outside", block, moved(diamond, 110, 50), true},
        {"touching a corner with its corner", block, moved(diamond, 110, 100), true},
        {"a side along a side, outside", block, Square(100, 20, 120, 40), true},
        {"one unit into the side", block, moved(diamond, 109, 50), false},
        {"wholly inside the soil", block, moved(diamond, 50, 50), false},
        {"covering the whole block", block, Square(-10, -10, 110, 110), false},
        {"inside the hole", holed, Square(42, 42, 58, 58), true},
        {"the hole itself", holed, Square(40, 40, 60, 60), true},
        {"one unit wider than the hole", holed, Square(39, 40, 60, 60), false},
        {"around the island in the hole", islanded, Square(41, 41, 59, 59), false},
        {"empty soil", Paths{}, moved(diamond, 50, 50), true},
        {"across the box but past the diagonal",
         {{{0, 0}, {100, 0}, {0, 100}}},
         Square(60, 60, 90, 90),
         true},
        {"across the box and into the diagonal",
         {{{0, 0}, {100, 0}, {0, 100}}},
         Square(49, 49, 90, 90),
         false},
    };
    for (const auto& c : cases) {
        // The answer must not depend on which way round the cut's corners were given.
        for (const bool reversed : {false, true}) {
            ConvexCut cut;
            const Path polygon = reversed ? Reversed(c.cut) : c.cut;
            // The later checks mean nothing for a polygon that was refused, so the test stops
            // here.
            ASSERT_TRUE(cut.Set(polygon)) << c.name;
            const std::string name = std::string(c.name) + (reversed ? ", clockwise cut" : "");
            EXPECT_EQ(cut.RemovesNoSoil(c.soil), c.noSoil) << name;
            // The library agrees: no soil taken is no area lost.
            const bool libraryTakesNone = LibraryDifferenceArea(c.soil, polygon) == SoilArea(c.soil);
            // Comparing doubles with == works here because the coordinates are small integers,
            // whose areas a double holds exactly.
            EXPECT_EQ(libraryTakesNone, c.noSoil) << name;
        }
    }
}

// The bite makes the soil concave, so a circle can sit between its walls, within the block's
// bounding box, without touching soil.
TEST(ConvexCut, AgreesWithTheLibraryOnCirclesSweptPastACarvedBlock) {
    // A block with a bite out of one side, and a circle moved across it in small steps: at every
    // position the exact test and the library's difference agree whether soil was taken.
    const Paths soil = {{{0, 0},
                         {100000, 0},
                         {100000, 100000},
                         {60000, 100000},
                         {50000, 60000},
                         {40000, 100000},
                         {0, 100000}}};
    int takesNone = 0, takesSome = 0;
    for (int step = 0; step < 200; ++step) {
        // The centre runs from x = -30000 to 139150 while y swings between about -30000 and
        // 110000, so the circle passes outside, over the edges and through the inside of the
        // block.
        const double cx = -30000 + step * 850.0, cy = 40000 + 70000 * std::sin(step * 0.07);
        Path circle;
        for (int i = 0; i < 10; ++i) {
            // The negative angle lists the ten corners clockwise, so each step also relies on Set
            // accepting that order.
            const double a = -6.283185307179586 * i / 10;
            circle.push_back({static_cast<ClipperLib::cInt>(cx + 20000 * std::cos(a)),
                              static_cast<ClipperLib::cInt>(cy + 20000 * std::sin(a))});
        }
        ConvexCut cut;
        ASSERT_TRUE(cut.Set(circle));
        const bool none = cut.RemovesNoSoil(soil);
        EXPECT_EQ(none, LibraryDifferenceArea(soil, circle) == SoilArea(soil)) << "step " << step;
        (none ? takesNone : takesSome)++;
    }
    // Guards the sweep itself: if the path missed the block throughout, or never left it, the
    // agreement above would prove little.
    EXPECT_GT(takesNone, 20);
    EXPECT_GT(takesSome, 20);
}

} // namespace
