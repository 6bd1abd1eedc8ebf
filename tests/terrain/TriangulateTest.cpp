#include <vector>

#include <gtest/gtest.h>

#include "terrain/Triangulate.h"

using engine::Vec2;
using engine::Vec3;

namespace {

float TriangleArea(const std::vector<Vec3>& v, const std::vector<int>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 a = v[t[i]].XY(), b = v[t[i + 1]].XY(), c = v[t[i + 2]].XY();
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

TEST(TriangulateTest, SquareWrittenClockwiseGivesTwoTrianglesWithAbsoluteIndices) {
    // Two unrelated entries first: indices must be absolute, counted from `begin`.
    const std::vector<Vec3> v{{9, 9}, {9, 9}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<int> triangles{7};
    Triangulate::Execute(v.data(), 2, 6, triangles);
    EXPECT_EQ(triangles, (std::vector<int>{7, 2, 3, 4, 2, 4, 5}));
}

TEST(TriangulateTest, OutlinesOfWrongOrientationOrTooFewPointsGiveNothing) {
    const std::vector<Vec3> counterClockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<int> triangles;
    Triangulate::Execute(counterClockwise.data(), 0, 4, triangles);
    Triangulate::Execute(counterClockwise.data(), 0, 2, triangles);
    EXPECT_TRUE(triangles.empty());
    // Three points are taken as they are, without an orientation test.
    Triangulate::Execute(counterClockwise.data(), 1, 4, triangles);
    EXPECT_EQ(triangles, (std::vector<int>{1, 2, 3}));
}

TEST(TriangulateTest, ConcaveClockwiseOutlinesAreCoveredExactly) {
    struct Case {
        const char* name;
        std::vector<Vec3> outline;
        float area;
    } cases[] = {
        {"L shape", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3.0f},
        {"comb", {{0, 2}, {0.5f, 2}, {0.5f, 1}, {1, 1}, {1, 2}, {1.5f, 2}, {1.5f, 0}, {0, 0}}, 2.5f},
        {"collinear points on a side", {{0, 1}, {1, 1}, {1, 0}, {0.5f, 0}, {0.25f, 0}, {0, 0}}, 1.0f},
    };
    for (auto& c : cases) {
        std::vector<int> triangles;
        const int n = static_cast<int>(c.outline.size());
        Triangulate::Execute(c.outline.data(), 0, n, triangles);
        EXPECT_EQ(triangles.size(), static_cast<std::size_t>(3 * (n - 2))) << c.name;
        EXPECT_FLOAT_EQ(TriangleArea(c.outline, triangles), c.area) << c.name;
    }
}

TEST(TriangulateTest, PointTestsExcludeCornersAndEdges) {
    const Vec2 a{0, 0}, b{0, 2}, c{2, 0};
    EXPECT_TRUE(Triangulate::TriangleIsClockwise(a, b, c));
    EXPECT_FALSE(Triangulate::TriangleIsClockwise(a, c, b));
    EXPECT_TRUE(Triangulate::TriangleIsClockwise(a, {1, 1}, {2, 2})) << "collinear counts as clockwise";
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{0.5f, 0.5f}, true}, {a, false}, {b, false}, {{1, 1}, false}, {{0, 1}, false}, {{3, 3}, false}};
    for (auto& k : cases) {
        EXPECT_EQ(Triangulate::TriangleContainsPoint(a, b, c, k.p), k.inside) << k.p.x << "," << k.p.y;
        EXPECT_EQ(Triangulate::TriangleContainsPoint(a, c, b, k.p), k.inside) << "either orientation";
    }
}

} // namespace
