// The grid as a whole, after a few hundred random finger clips and a few designer boxes on whole
// units: its soil is the soil rectangle minus the union of the clips, its front faces cover its
// outlines, and its colliders lie on the outlines, never on a shared side with soil on both sides
// of it, and along every shared side that a clip laid bare.
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "TerrainChecks.h"
#include "TerrainWorld.h"

using engine::Vec2;

namespace {

constexpr int kGrid = 8;

double OutlineLength(const ClipperLib::Paths& outlines) {
    double length = 0;
    for (const auto& path : outlines)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const auto& a = path[i];
            const auto& b = path[(i + 1) % path.size()];
            length += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / 1e5;
        }
    return length;
}

double DistanceToOutlines(Vec2 p, const ClipperLib::Paths& outlines) {
    double best = 1e9;
    for (const auto& path : outlines)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Vec2 a = VectorExtensions::ToVector2(path[i]);
            const Vec2 b = VectorExtensions::ToVector2(path[(i + 1) % path.size()]);
            const Vec2 ab = b - a;
            const float t =
                std::clamp(Vec2::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-12f), 0.0f, 1.0f);
            best = std::min(best, double((a + ab * t - p).Magnitude()));
        }
    return best;
}

class TerrainPropertyTest : public ::testing::TestWithParam<float> {};

TEST_P(TerrainPropertyTest, RandomFingerClipsKeepTheGridConsistent) {
    const float epsilonPercent = GetParam();
    TerrainWorld world({.resolutionX = kGrid, .resolutionY = kGrid, .epsilonPercent = epsilonPercent});
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> across(-0.5f, kGrid + 0.5f), unit(-1, 1);
    std::uniform_int_distribution<int> cell(0, kGrid - 1), shape(0, 2);

    ClipperLib::Paths clips;
    Vec2 finger{};
    for (int i = 0; i < 300; ++i) {
        TestClip clip;
        if (i % 16 == 12) { // a designer box on whole units: a cell, or a band across one
            const Vec2 lower{float(cell(random)), float(cell(random))};
            const int s = shape(random);
            clip = s == 0   ? TestClip::Box(lower, lower + Vec2{1, 1})
                   : s == 1 ? TestClip::Box(lower + Vec2{0, 0.3f}, lower + Vec2{1, 0.7f})
                            : TestClip::Box(lower + Vec2{0.3f, 0}, lower + Vec2{0.7f, 1});
        } else if (i % 8 == 0) { // finger down somewhere new
            finger = {across(random), across(random)};
            clip = TestClip::Circle(finger, 0.6f);
        } else { // drag on by up to half a unit
            const Vec2 next = finger + Vec2{unit(random), unit(random)} * 0.5f;
            if ((next - finger).SqrMagnitude() <= 0.01f)
                continue;
            clip = TestClip::Capsule(finger, next, 0.6f);
            finger = next;
        }
        world.terrain->ExecuteClip(clip);
        clips.push_back(clip.vertices);
    }

    const ClipperLib::Path soil = PathOf({{0, 0}, {kGrid, 0}, {kGrid, kGrid}, {0, kGrid}});
    const double expected = ReferenceArea(soil, clips);
    double area = 0, length = 0;
    int blocksChecked = 0, collidersChecked = 0;
    for (int x = 0; x < kGrid; ++x) {
        for (int y = 0; y < kGrid; ++y) {
            const DestructibleBlock& block = world.Block(x, y);
            const auto& outlines = block.Polygons();
            area += SoilArea(outlines);
            length += OutlineLength(outlines);

            EXPECT_NEAR(FrontFaceArea(*block.GetMesh()), SoilArea(outlines), 1e-4)
                << "block " << x << "," << y;
            ++blocksChecked;
            for (const engine::EdgeCollider2D* collider : block.Colliders()) {
                const auto& points = collider->Points();
                for (Vec2 p : points)
                    EXPECT_LT(DistanceToOutlines(p, outlines), 2e-5) << "block " << x << "," << y;
                ++collidersChecked;
            }
        }
    }
    // Simplification moves the outline by at most Epsilon at each rebuild; fixed-point rounding of
    // the clipper's intersection points moves it by up to half a unit.
    const double tolerance = (SimplificationUtility::Epsilon + 0.5) / 1e5 * length;
    EXPECT_NEAR(area, expected, tolerance) << "outline length " << length;
    EXPECT_LT(expected, kGrid * kGrid * 0.9) << "the clips did carve";
    EXPECT_EQ(blocksChecked, kGrid * kGrid);
    EXPECT_GT(collidersChecked, 50);
    EXPECT_GT(ExpectCollidersOnBareSeamsOnly(world), 10) << "bare seam edges checked";
    EXPECT_GT(ExpectGhostsContinueAcrossSeams(world), 50);
}

INSTANTIATE_TEST_SUITE_P(EpsilonPercent, TerrainPropertyTest, ::testing::Values(0.0f, 1.0f, 5.0f));

} // namespace
