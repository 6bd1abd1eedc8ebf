#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "TerrainWorld.h"
#include "terrain/NonZeroArea.h"
#include "terrain/Triangulate.h"

using engine::Vec2;

namespace {

// A corner in fixed-point units, exactly.
struct Point {
    double x, y;
};

// The corners of `outlines` in the triangulator's numbering, with those its last call added.
std::vector<Point> Corners(const ClipperLib::Paths& outlines) {
    std::vector<Point> corners;
    for (const auto& path : outlines)
        for (const auto& p : path)
            corners.push_back({double(p.X), double(p.Y)});
    for (const auto& p : Triangulate::AddedCorners())
        corners.push_back({double(p.X), double(p.Y)});
    return corners;
}

// The soil outlines hold under the non-zero rule, square world units.
double NonZeroSoil(const ClipperLib::Paths& outlines) {
    return NonZeroArea::Twice(outlines) / 2e10;
}

// Checks that the triangles cover exactly the soil of `outlines`: every triangle clockwise with an
// area, no two overlapping, their areas summing to the soil's (square world units, within
// `areaTolerance`; overlaps within `overlapSlack`, twice-area fixed-point units, do not count).
// Returns the triangle count.
std::size_t ExpectCoversTheSoil(const ClipperLib::Paths& outlines, const std::string& name,
                                double areaTolerance = 1e-12, double overlapSlack = 0) {
    std::vector<int> triangles;
    Triangulate::Execute(outlines, triangles);
    const std::vector<Point> v = Corners(outlines);
    EXPECT_EQ(triangles.size() % 3, 0u) << name;
    std::vector<std::array<Point, 3>> tri;
    double area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Point a = v.at(triangles[i]), b = v.at(triangles[i + 1]), c = v.at(triangles[i + 2]);
        const double twice = Orient2(a, b, c);
        EXPECT_LT(twice, 0) << name << ": triangle " << i / 3 << " is not clockwise or has no area";
        area -= twice / 2e10;
        tri.push_back({a, b, c});
    }
    // A clockwise ring with no outline around it is soil too (the non-zero rule).
    double soil = 0;
    for (const auto& p : outlines)
        soil += ClipperLib::Area(p) / 1e10;
    EXPECT_NEAR(area, std::abs(soil), areaTolerance) << name;
    for (std::size_t i = 0; i < tri.size(); ++i)
        for (std::size_t j = i + 1; j < tri.size(); ++j) {
            const Point s[3] = {tri[i][0], tri[i][1], tri[i][2]}, t[3] = {tri[j][0], tri[j][1], tri[j][2]};
            EXPECT_FALSE(TrianglesOverlap(s, t, overlapSlack)) << name << ": triangles " << i << " and " << j;
        }
    return tri.size();
}

ClipperLib::Path Reversed(ClipperLib::Path p) {
    ClipperLib::ReversePath(p);
    return p;
}

TEST(TriangulateTest, SquareGivesTwoClockwiseTrianglesNumberedAcrossOutlines) {
    // A first outline of no area is skipped but keeps its numbers: the square's corners are 2 to 5.
    const ClipperLib::Paths outlines{PathOf({{5, 5}, {6, 6}}), PathOf({{0, 1}, {0, 0}, {1, 0}, {1, 1}})};
    std::vector<int> triangles{7};
    Triangulate::Execute(outlines, triangles);
    ASSERT_EQ(triangles.size(), 7u);
    EXPECT_EQ(triangles[0], 7) << "appended";
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_TRUE(triangles[i] >= 2 && triangles[i] <= 5) << triangles[i];
    EXPECT_EQ(ExpectCoversTheSoil(outlines, "square"), 2u);
}

TEST(TriangulateTest, OutlinesTheClipperReturnsAreCoveredExactly) {
    const ClipperLib::Path square = PathOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // `triangles`: for an outline that does not touch itself, every corner is a corner of the
    // triangles and none lies inside a triangle's edge exactly when there are (corners - 2) of
    // them, two more per hole (the two ends of its bridge); 0 where that is not asked.
    struct Case {
        const char* name;
        ClipperLib::Paths outlines;
        std::size_t triangles = 0;
    } cases[] = {
        {"L shape", {PathOf({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})}, 4},
        {"comb", {PathOf({{0, 0}, {1.5f, 0}, {1.5f, 2}, {1, 2}, {1, 1}, {0.5f, 1}, {0.5f, 2}, {0, 2}})}, 6},
        {"collinear corners on a side", {PathOf({{0, 0}, {0.25f, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}})}, 4},
        {"collinear corners on every side",
         {PathOf({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}})},
         6},
        {"fingers on a row of collinear corners",
         {PathOf({{0, 0},
                  {3, 0},
                  {3, 2},
                  {2.5f, 2},
                  {2.5f, 1},
                  {2, 1},
                  {2, 2},
                  {1.5f, 2},
                  {1.5f, 1},
                  {1, 1},
                  {1, 2},
                  {0.5f, 2},
                  {0.5f, 1},
                  {0, 1}})},
         12},
        // A notch cut into the top of a block: its sides run on from the block's top corners.
        {"notch in the top side",
         {PathOf({{3, 2}, {3, 1}, {4, 1}, {4, 2}, {3.75f, 2}, {3.75f, 1.75f}, {3.25f, 1.75f}, {3.25f, 2}})},
         6},
        {"outline touching itself at a corner",
         {PathOf({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}})}},
        {"outline touching itself on an edge",
         {PathOf({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1.5f, 0}, {1, 1}, {1, 3}, {0, 3}})}},
        {"hole", {square, Reversed(PathOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}}))}, 8},
        {"hole listed first", {Reversed(PathOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}})), square}, 8},
        {"hole touching the outline at a corner", {square, Reversed(PathOf({{0, 0}, {2, 1}, {1, 2}}))}},
        {"hole touching the outline on an edge",
         {PathOf({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}), Reversed(PathOf({{2, 0}, {3, 2}, {1, 2}}))}},
        // The shortest bridge from the upper hole, to the corner (0, 0), would run through the
        // lower hole, which touches the outline there and the upper hole where the bridge starts.
        {"hole touching another hole's edge, beside a hole touching the outline at a corner",
         {PathOf({{0, 0}, {5, 0}, {5, 4}, {0, 4}}), Reversed(PathOf({{0, 0}, {3, 1}, {1, 1}})),
          Reversed(PathOf({{2, 1}, {2.5f, 2}, {1.5f, 2}}))}},
        // A clip result: the lower hole touches the outline at (0, 0) and (24668, 4620), the
        // upper one touches the lower one's edge at (4692, 4620); the shortest bridge from there
        // to (0, 0) would run through the lower hole.
        {"holes the clipper left touching the outline and each other",
         {{{100000, 14481},
           {53136, 4620},
           {24668, 4620},
           {100000, 18729},
           {100000, 100000},
           {0, 100000},
           {0, 0},
           {100000, 0}},
          {{4656, 4656}, {53137, 53137}, {6408, 4621}, {4692, 4620}},
          {{4620, 4620}, {4620, 4692}, {4656, 4656}, {4620, 4620}, {24668, 4620}, {0, 0}}}},
        {"holes touching each other",
         {square, Reversed(PathOf({{1, 1}, {2, 1}, {2, 2}, {1, 2}})),
          Reversed(PathOf({{2, 2}, {3, 2}, {3, 3}, {2, 3}}))}},
        {"island with a hole in a hole",
         {square, Reversed(PathOf({{0.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 3.5f}, {0.5f, 3.5f}})),
          PathOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}}),
          Reversed(PathOf({{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}}))}},
        {"island without a hole in a hole",
         {square, Reversed(PathOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}})),
          PathOf({{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}})}},
        {"two outlines touching at a corner",
         {PathOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), PathOf({{1, 1}, {2, 1}, {2, 2}, {1, 2}})}},
        {"spike", {PathOf({{0, 0}, {1, 0}, {1, 1}, {1.5f, 1.5f}, {1, 1}, {0, 1}})}},
        {"repeated corners", {PathOf({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})}},
        {"clockwise ring without an outline around it: soil under the non-zero rule", {Reversed(square)}},
        {"too few corners", {PathOf({{0, 0}, {1, 0}})}},
    };
    for (const Case& c : cases) {
        const std::size_t triangles = ExpectCoversTheSoil(c.outlines, c.name);
        if (c.triangles != 0) {
            EXPECT_EQ(triangles, c.triangles) << c.name;
        }
    }
}

TEST(TriangulateTest, OutlineTheClipperRoundedIntoCrossingItselfIsCoveredToARoundingError) {
    // A clip result whose notch tip (151960, 151447) lies 0.0095 fixed-point units beyond the
    // outline's own edge from (151959, 100000) to (151960, 151939): the clipper rounds crossing
    // points to whole units. Taken as given, an ear across the notch would draw its air as soil.
    const ClipperLib::Paths outlines{{{151960, 151939},
                                      {151960, 151960},
                                      {100000, 151960},
                                      {100000, 151622},
                                      {151960, 151447},
                                      {100000, 132196},
                                      {100000, 100000},
                                      {151959, 100000}}};
    ExpectCoversTheSoil(outlines, "crossing itself", 1e-7, 2 * 2 * 1e5);
}

TEST(TriangulateTest, OutlinesThatCrossThemselvesAreStillDrawn) {
    // Simplified outlines whose corner beside a dropped one ends up a few units past another edge
    // (found by fuzzing). They have no exact cover; all but a sliver of their soil is drawn.
    const ClipperLib::Paths cases[] = {
        {{{155990, 53},
          {200000, 8015},
          {200000, 100000},
          {100000, 100000},
          {100000, 10337},
          {109149, 6159},
          {156463, 0}}},
        {{{113030, 4323}, {100000, 9861}, {100000, 0}, {150047, 0}},
         {{200000, 8015},
          {183834, 3380},
          {167662, 1448},
          {188803, 53},
          {155990, 53},
          {165127, 1615},
          {155990, 0},
          {200000, 0}}},
    };
    for (const ClipperLib::Paths& outlines : cases) {
        std::vector<int> triangles;
        Triangulate::Execute(outlines, triangles);
        const std::vector<Point> v = Corners(outlines);
        double area = 0, soil = 0;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            area -= Orient2(v.at(triangles[i]), v.at(triangles[i + 1]), v.at(triangles[i + 2])) / 2e10;
        for (const auto& p : outlines)
            soil += ClipperLib::Area(p) / 1e10;
        EXPECT_NEAR(area, soil, 1e-4);
    }
}

TEST(TriangulateTest, RandomClipperResultsAreCoveredExactly) {
    // Soil of a block after random boxes and circles were cut from it, some snapped to a coarse
    // grid so that cuts meet each other and the block's sides at corners and along edges.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-0.2f, 1.2f), size(0.05f, 0.6f);
    int outlines = 0, holes = 0;
    for (int round = 0; round < 400; ++round) {
        ClipperLib::Paths soil{PathOf({{0, 1}, {0, 0}, {1, 0}, {1, 1}})};
        const bool snapped = round % 2 == 0;
        for (int cut = 0; cut < 1 + round % 5; ++cut) {
            Vec2 centre{at(random), at(random)};
            float r = size(random);
            if (snapped) {
                centre = {std::round(centre.x * 8) / 8, std::round(centre.y * 8) / 8};
                r = std::max(0.125f, std::round(r * 8) / 8);
            }
            TestClip clip = cut % 2 == 0
                                ? TestClip::Box(centre - Vec2{r, r * 0.5f}, centre + Vec2{r, r * 0.5f})
                                : TestClip::Circle(centre, r, 3 + (round * 7 + cut) % 30);
            ClipperLib::Clipper clipper;
            clipper.AddPaths(soil, ClipperLib::ptSubject, true);
            clipper.AddPath(clip.vertices, ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctDifference, soil, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
        for (const auto& p : soil)
            (ClipperLib::Orientation(p) ? outlines : holes)++;
        ExpectCoversTheSoil(soil, "round " + std::to_string(round));
    }
    EXPECT_GT(outlines, 400);
    EXPECT_GT(holes, 20);
}

// Blocks with a hundred and more holes, where the bridges are found through a grid of cells: a
// bridge that missed an edge in a cell it did not look at would cross it, and triangles overlap.
TEST(TriangulateTest, BlocksWithManyHolesAreCoveredExactly) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0.02f, 0.98f), size(0.005f, 0.03f);
    struct Case {
        const char* name;
        std::vector<TestClip> holes;
    } cases[] = {{"a grid of 12 x 12 octagons", {}},
                 {"160 circles at random, some merged", {}},
                 {"squares just above and below long slits", {}}};
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            cases[0].holes.push_back(TestClip::Circle({0.05f + 0.08f * i, 0.05f + 0.08f * j}, 0.025f, 8));
    for (int k = 0; k < 160; ++k)
        cases[1].holes.push_back(TestClip::Circle({at(random), at(random)}, size(random), 6 + k % 10));
    for (int row = 0; row < 9; ++row) {
        const float y = 0.1f + 0.1f * row;
        cases[2].holes.push_back(TestClip::Box({0.05f, y}, {0.95f, y + 0.004f}));
        for (int k = 0; k < 12; ++k) {
            const float x = 0.1f + 0.07f * k;
            cases[2].holes.push_back(TestClip::Box({x, y + 0.006f}, {x + 0.01f, y + 0.016f}));
            cases[2].holes.push_back(TestClip::Box({x + 0.03f, y - 0.012f}, {x + 0.04f, y - 0.002f}));
        }
    }
    for (const Case& c : cases) {
        ClipperLib::Paths soil{PathOf({{0, 1}, {0, 0}, {1, 0}, {1, 1}})};
        ClipperLib::Clipper clipper;
        clipper.AddPaths(soil, ClipperLib::ptSubject, true);
        for (const TestClip& hole : c.holes)
            clipper.AddPath(hole.vertices, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctDifference, soil, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        ASSERT_GT(soil.size(), 100u) << c.name;
        ExpectCoversTheSoil(soil, c.name);
    }
}

} // namespace

// A speck of soil the clipper's rounding left inside a hole, crossing itself (found by fuzzing):
// a fan over its crossing covered a thousand times its area. An outline no wider than the
// rounding holds no soil to draw.
TEST(TriangulateTest, ASliverNoWiderThanTheRoundingIsNotDrawn) {
    const ClipperLib::Paths outlines = {
        {{100000, 100000},
         {0, 100000},
         {0, 83982},
         {4973, 84019},
         {5290, 83940},
         {0, 83940},
         {0, 0},
         {100000, 0}},
        {{13525, 11214}, {6729, 19306},  {3515, 26008},  {2161, 28832},  {103, 39197},   {103, 39200},
         {689, 49751},   {3881, 59825},  {4233, 60388},  {9475, 68786},  {9477, 68788},  {17127, 76079},
         {21094, 78298}, {15227, 81467}, {5290, 83940},  {36561, 83940}, {36565, 83941}, {47132, 84019},
         {57387, 81466}, {66684, 76443}, {74440, 69266}, {80168, 60386}, {83507, 50360}, {84248, 39819},
         {82345, 29425}, {77916, 19830}, {71240, 11638}, {62737, 5364},  {52941, 1402},  {42468, 1},
         {312, 1},       {10786, 1403},  {20582, 5366},  {21132, 5772},  {13527, 11212}},
        {{31973, 1248}, {22119, 5066}, {22122, 5064}, {31976, 1247}, {39639, 337}}};
    ExpectCoversTheSoil(outlines, "speck in a hole", 1e-6, 4);
}

namespace {

// Outlines that blocks held after arbitrary clip polygons (the fuzz target), and after the
// clipper rounded a sliver into touching itself: the triangles add up to the soil they hold and
// never draw a hole or the air as soil.
TEST(TriangulateTest, OutlinesThatTouchThemselvesAndEachOtherAreCoveredToARoundingError) {
    struct Case {
        const char* name;
        ClipperLib::Paths outlines;
    } cases[] = {
        {"a hole touching its outer outline and a second hole, which touch each other",
         {{{200000, 200000},
           {100000, 200000},
           {100000, 188354},
           {151720, 195027},
           {100000, 100000},
           {200000, 100000}},
          {{151720, 195027}, {184153, 184912}, {151960, 151960}},
          {{184901, 184900}, {184186, 184901}, {184153, 184912}, {184886, 185663}},
          {{184688, 195882}, {195882, 184896}, {184886, 185663}}}},
        {"two holes, one touching the outer outline at a corner of its bottom side",
         {{{100000, 100000}, {0, 100000}, {0, 0}, {31474, 0}, {100000, 0}},
          {{33685, 70889}, {39637, 83422}, {44547, 88385}, {50438, 92132}, {63948, 95293}, {32967, 64191}},
          {{61736, 24404}, {59466, 17802}, {50875, 6907}, {38407, 819}, {31474, 0}, {62454, 31101}},
          {{64287, 32941}, {62454, 31101}, {62266, 33158}},
          {{38076, 61608},
           {44678, 59338},
           {55573, 50747},
           {59319, 44856},
           {62266, 33158},
           {50743, 35954},
           {39849, 44546},
           {36102, 50437},
           {33155, 62135}}}},
        {"a ring touching two slivers at corners",
         {{{128790, 303868}, {147845, 303868}, {140111, 302546}},
          {{151960, 303921}, {153515, 303921}, {152738, 303833}},
          {{140700, 302477},
           {152738, 303833},
           {185775, 300111},
           {186092, 300000},
           {200000, 300000},
           {200000, 400000},
           {100000, 400000},
           {100000, 300000},
           {119384, 300000},
           {119701, 300111},
           {140111, 302546}}}},
        {"a hole along an edge of its outline, beside an outline sharing two sides with it",
         {{{151960, 151960},
           {158515, 158522},
           {154014, 185085},
           {100000, 185408},
           {100000, 100000},
           {168431, 100000}},
          {{184877, 184909}, {195839, 195882}, {184901, 184901}},
          {{200000, 100000},
           {200000, 200000},
           {100000, 200000},
           {100000, 185408},
           {154014, 185085},
           {184869, 184901},
           {158515, 158522},
           {168431, 100000}},
          {{154014, 185085}, {152185, 195882}, {184869, 184901}}}},
        {"a speck of an outline inside another, with no hole between",
         {{{200000, 8015}, {198624, 7342}, {100000, 53}, {100000, 0}, {200000, 0}},
          {{152344, 728}, {150212, 729}, {155976, 56}}}},
        {"outlines side by side that the rounding lets overlap by a unit",
         {{{200000, 100000},
           {188980, 100000},
           {187022, 98278},
           {170477, 90575},
           {151959, 87844},
           {151956, 17976},
           {151956, 0},
           {200000, 0}},
          {{151959, 84409},
           {151959, 87844},
           {123492, 87844},
           {127476, 73952},
           {128192, 61783},
           {126593, 49699},
           {122735, 38136},
           {116759, 27512},
           {109572, 19028},
           {151956, 17976}},
          {{100000, 4394}, {100000, 0}, {151956, 0}}}},
        {"a sliver the clipper rounded into touching itself",
         {{{100000, 10611},
           {73207, 22003},
           {39784, 49454},
           {22940, 74202},
           {22938, 74199},
           {39795, 49438},
           {73223, 21990},
           {100000, 10610}}}},
        {"a sliver touching itself beside a triangle",
         {{{100000, 293988}, {66441, 277573}, {62897, 274334}},
          {{12106, 211399}, {55859, 267901}, {34516, 248391}, {12105, 211397}, {9085, 200000}}}},
        {"an outline touching itself at a corner, its second loop clockwise outside the first",
         {{{107687, 7342},
           {155990, 53},
           {100000, 53},
           {100000, 0},
           {200000, 0},
           {200000, 8015},
           {198624, 7342},
           {155990, 53},
           {113031, 5071}}}},
        {"a slit to the middle with a spike along it, beside holes that touch each other",
         {{{200000, 200000},
           {100000, 200000},
           {100000, 100001},
           {151958, 151960},
           {132820, 151960},
           {151960, 151962},
           {151958, 151960},
           {151960, 151960},
           {100000, 100000},
           {200000, 100000}},
          {{152073, 151284},
           {162898, 151960},
           {166037, 158224},
           {152034, 162873},
           {151960, 184944},
           {170225, 166584},
           {184905, 195882},
           {195882, 151960},
           {152089, 146474}},
          {{151960, 162898}, {152034, 162873}, {152073, 151284}, {151960, 151277}},
          {{184710, 152023}, {184773, 151960}, {184901, 151960}}}},
        {"a hole touching its outline at a corner, where the outline meets itself",
         {{{200000, 200000},
           {100000, 200000},
           {100000, 100000},
           {151960, 100000},
           {151960, 151960},
           {184905, 195882},
           {151962, 151961},
           {184751, 151958},
           {151960, 151960},
           {151977, 100000},
           {200000, 100000}},
          {{132820, 151960}, {151960, 151960}, {151960, 151693}}}},
        {"an outline meeting itself at five corners around a notch of soil",
         {{{112487, 127032}, {137249, 140193}, {154023, 145451}, {151960, 151960}, {158216, 160290},
           {154014, 185085}, {176734, 184950}, {158216, 160290}, {160392, 147447}, {191852, 151907},
           {182311, 184917}, {176734, 184950}, {154014, 185085}, {152185, 195882}, {178349, 187100},
           {176734, 184950}, {182311, 184917}, {178349, 187100}, {180754, 190303}, {177951, 200000},
           {100000, 200000}, {100000, 117072}}}},
        {"holes whose nearest corners all lie behind a slit with a spike, joined first",
         {{{200000, 200000},
           {100000, 200000},
           {100000, 100003},
           {151955, 151960},
           {132820, 151960},
           {151960, 151965},
           {151955, 151960},
           {151960, 151960},
           {100000, 100000},
           {200000, 100000}},
          {{152073, 151284},
           {162898, 151960},
           {166037, 158224},
           {152034, 162873},
           {151960, 184944},
           {170225, 166584},
           {184905, 195882},
           {195882, 151965},
           {152089, 146474}},
          {{151960, 162898}, {152034, 162873}, {152073, 151284}, {151960, 151277}},
          {{184710, 152023}, {184773, 151960}, {184901, 151960}}}},
        {"an island in a hole, with a corner the rounding put a unit beyond the hole's edge",
         {{{200000, 200000}, {100000, 200000}, {100000, 100000}, {200000, 100000}},
          {{151960, 184944}, {184905, 195882}, {195882, 151960}, {152089, 146474}},
          {{195882, 151962}, {152703, 184197}, {184901, 151960}}}},
        {"holes meeting themselves around an island with a corner on the hole's edge",
         {{{200000, 200000}, {100000, 200000}, {100000, 100000}, {200000, 100000}},
          {{152071, 151960},
           {151960, 151960},
           {151962, 151963},
           {151960, 195882},
           {168431, 173920},
           {166065, 170765},
           {184773, 151960},
           {168431, 173920},
           {184905, 195882},
           {195882, 151960},
           {152089, 146474}},
          {{152070, 152107},
           {166065, 170765},
           {151960, 184944},
           {152070, 152107},
           {151962, 151963},
           {151962, 151961},
           {152071, 151961}}}},
        {"an outline meeting itself around an island of soil the clipper's union drops",
         {{{200000, 168421}, {193531, 161368}, {195882, 151960}, {152089, 146474}, {151960, 151960},
           {166065, 170765}, {151960, 184944}, {152070, 152107}, {151960, 151960}, {151960, 195882},
           {168431, 173920}, {166065, 170765}, {168409, 168409}, {170784, 170783}, {168431, 173920},
           {184905, 195882}, {187100, 187099}, {200000, 199999}, {200000, 200000}, {100000, 200000},
           {100000, 100000}, {200000, 100000}}}},
        {"a hole whose first corner the rounding put a unit beside its outline's edge",
         {{{200000, 200000},
           {100000, 200000},
           {100000, 175425},
           {151960, 187944},
           {151960, 195882},
           {157002, 189159},
           {151960, 187944},
           {151962, 151961},
           {100000, 151746},
           {100000, 100000},
           {200000, 100000}},
          {{151960, 184944},
           {184773, 151960},
           {184901, 151960},
           {157002, 189159},
           {184905, 195882},
           {195882, 151960},
           {152089, 146474}}}},
        {"a clockwise ring with no outline around it (soil under the non-zero rule)",
         {{{155990, 53}, {169996, 2587}, {156463, 0}}}},
    };
    for (const Case& c : cases) {
        std::vector<int> triangles;
        Triangulate::Execute(c.outlines, triangles);
        const std::vector<Point> v = Corners(c.outlines);
        double area = 0, length = 0;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            area +=
                std::abs(Orient2(v.at(triangles[i]), v.at(triangles[i + 1]), v.at(triangles[i + 2]))) / 2e10;
        for (const auto& path : c.outlines)
            for (std::size_t i = 0; i < path.size(); ++i) {
                const auto &a = path[i], &b = path[(i + 1) % path.size()];
                length += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / 1e5;
            }
        // Two fixed-point units along the outline: how far the clipper's rounding moves an edge.
        EXPECT_NEAR(area, NonZeroSoil(c.outlines), 2e-5 * length) << c.name;
    }
}

} // namespace
