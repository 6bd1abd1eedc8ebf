#include <gtest/gtest.h>

#include <utility>

#include "GeometryTestUtil.h"
#include "terrain/NonZeroArea.h"

namespace {

ClipperLib::Path Reversed(ClipperLib::Path p) {
    ClipperLib::ReversePath(p);
    return p;
}

// The same outlines mirrored across the diagonal: the measure sweeps them the other way.
ClipperLib::Paths AxesSwapped(ClipperLib::Paths outlines) {
    for (ClipperLib::Path& path : outlines)
        for (ClipperLib::IntPoint& p : path)
            std::swap(p.X, p.Y);
    return outlines;
}

// Outlines whose soil is not their signed area, and two the clipper's own unions misread (its plain
// union dropped the island of the last, its strictly simple one made the notch of the one before a
// hole): the winding numbers tell.
TEST(NonZeroAreaTest, MeasuresTheSoilTheOutlinesWindAround) {
    const ClipperLib::Path square = PathOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const ClipperLib::Path shifted = PathOf({{0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {0.5f, 1}});
    struct Case {
        const char* name;
        ClipperLib::Paths outlines;
        double twice; // square fixed-point units
    } cases[] = {
        {"square", {square}, 2e10},
        {"clockwise square", {Reversed(square)}, 2e10},
        {"square with a hole", {PathOf({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), Reversed(square)}, 6e10},
        {"two squares overlapping by half", {square, shifted}, 3e10},
        {"figure eight with loops of both ways", {PathOf({{0, 0}, {1, 1}, {1, 0}, {0, 1}})}, 1e10},
        {"an outline meeting itself at five corners around a notch of soil",
         {{{112487, 127032}, {137249, 140193}, {154023, 145451}, {151960, 151960}, {158216, 160290},
           {154014, 185085}, {176734, 184950}, {158216, 160290}, {160392, 147447}, {191852, 151907},
           {182311, 184917}, {176734, 184950}, {154014, 185085}, {152185, 195882}, {178349, 187100},
           {176734, 184950}, {182311, 184917}, {178349, 187100}, {180754, 190303}, {177951, 200000},
           {100000, 200000}, {100000, 117072}}},
         9292328434},
        {"an outline meeting itself around an island",
         {{{200000, 168421}, {193531, 161368}, {195882, 151960}, {152089, 146474}, {151960, 151960},
           {166065, 170765}, {151960, 184944}, {152070, 152107}, {151960, 151960}, {151960, 195882},
           {168431, 173920}, {166065, 170765}, {168409, 168409}, {170784, 170783}, {168431, 173920},
           {184905, 195882}, {187100, 187099}, {200000, 199999}, {200000, 200000}, {100000, 200000},
           {100000, 100000}, {200000, 100000}}},
         16974871769},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NonZeroArea::Twice(c.outlines), c.twice, 10) << c.name;
        EXPECT_NEAR(NonZeroArea::Twice(AxesSwapped(c.outlines)), c.twice, 10) << c.name << ", axes swapped";
    }
}

} // namespace
