/*
 * Checks how the box and circle clip shapes turn a scene node's position and their own settings
 * into a fixed-point outline and float bounds. A test makes a shape under the fixture's root node,
 * sets its fields, calls Init with the terrain origin and then reads the vertices and bounds. Init
 * must come after the changes, since both results are captured there. Unconvertible input has to
 * show in both: an empty outline and NaN bounds.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "engine/scene/SceneNode.h"
#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"

using engine::Vec2;

namespace {

// Fixed-point coordinates compared with world values, allowing single-precision rounding.
void ExpectPath(const ClipperLib::Path& path, std::initializer_list<Vec2> world, float tolerance = 2e-5f) {
    // A size mismatch leaves the helper here, so the indexing below stays within the path.
    ASSERT_EQ(path.size(), world.size());
    std::size_t i = 0;
    for (Vec2 w : world) {
        const Vec2 p = VectorExtensions::ToVector2(path[i++]);
        EXPECT_NEAR(p.x, w.x, tolerance) << "corner " << i - 1;
        EXPECT_NEAR(p.y, w.y, tolerance) << "corner " << i - 1;
    }
}

void ExpectBounds(const ClipBounds& b, Vec2 lower, Vec2 upper, float tolerance = 1e-5f) {
    EXPECT_NEAR(b.LowerPoint.x, lower.x, tolerance);
    EXPECT_NEAR(b.LowerPoint.y, lower.y, tolerance);
    EXPECT_NEAR(b.UpperPoint.x, upper.x, tolerance);
    EXPECT_NEAR(b.UpperPoint.y, upper.y, tolerance);
}

// NaN fails every EXPECT_NEAR, so refused bounds need this test of their own; one coordinate of
// each corner is sampled.
bool IsInvalid(const ClipBounds& b) {
    return std::isnan(b.LowerPoint.x) && std::isnan(b.UpperPoint.y);
}

class ClipShapesTest : public ::testing::Test {
protected:
    // The shape type cannot be deduced from the argument and has to be named at the call.
    template <class Shape> Shape& MakeShape(engine::Vec3 worldPosition) {
        engine::SceneNode* node = root->CreateChild("Shape");
        node->SetPosition(worldPosition);
        return *node->AddComponent<Shape>();
    }
    std::unique_ptr<engine::SceneNode> root = std::make_unique<engine::SceneNode>("Section");
};

TEST_F(ClipShapesTest, BoxIsBuiltCounterClockwiseAboutItsCentreInTheTerrainFrame) {
    BoxClipper& box = MakeShape<BoxClipper>({13, 24, 5});
    box._width = 2;
    box._height = 1;
    box.Init({10, 20});
    // The centre is (13, 24) - (10, 20) = (3, 4), and half sizes 1 and 0.5 give x 2 to 4 and y 3.5
    // to 4.5; the node's z plays no part.
    ExpectPath(box.GetVertices(), {{2, 3.5f}, {4, 3.5f}, {4, 4.5f}, {2, 4.5f}});
    ExpectBounds(box.GetBounds(), {2, 3.5f}, {4, 4.5f});

    box._rotationDegrees = 90;
    box.Init({10, 20});
    // A quarter turn sends the first corner's offset (-1, -0.5) to (0.5, -1), hence (3.5, 3).
    ExpectPath(box.GetVertices(), {{3.5f, 3}, {3.5f, 5}, {2.5f, 5}, {2.5f, 3}});
    ExpectBounds(box.GetBounds(), {2.5f, 3}, {3.5f, 5});
}

TEST_F(ClipShapesTest, BoxIsCapturedAtInitOnly) {
    BoxClipper& box = MakeShape<BoxClipper>({3, 4, 0});
    EXPECT_TRUE(box.GetVertices().empty()) << "nothing before the first Init";
    ExpectBounds(box.GetBounds(), {0, 0}, {0, 0});
    box.Init({0, 0});
    box.Node().SetPosition({30, 40, 0});
    // Still centred on (3, 4), although the node has moved to (30, 40).
    ExpectBounds(box.GetBounds(), {2.5f, 3.5f}, {3.5f, 4.5f});
    box.Init({1, 1});
    EXPECT_EQ(box.GetVertices().size(), 4u) << "a second Init replaces the polygon";
    ExpectBounds(box.GetBounds(), {28.5f, 38.5f}, {29.5f, 39.5f});
}

TEST_F(ClipShapesTest, CircleStartsBelowTheCentreAndRunsClockwise) {
    CircleClipper& circle = MakeShape<CircleClipper>({0, 0, 0});
    circle._radius = 1;
    circle._segmentCount = 4;
    circle.Init({0, 0});
    ExpectPath(circle.GetVertices(), {{0, -1}, {-1, 0}, {0, 1}, {1, 0}});
    ExpectBounds(circle.GetBounds(), {-1, -1}, {1, 1});
    // Each coordinate truncated toward zero: (0, -1) comes out at exactly -100000 or just above.
    EXPECT_GE(circle.GetVertices()[0].Y, -100000);
}

TEST_F(ClipShapesTest, CircleRadiusFollowsTheNodesXScaleOnlyWhenAsked) {
    CircleClipper& circle = MakeShape<CircleClipper>({5, 5, 0});
    circle._radius = 0.5f;
    circle.Node().SetLocalScale({3, 7, 1});
    circle.Init({0, 0});
    ExpectBounds(circle.GetBounds(), {4.5f, 4.5f}, {5.5f, 5.5f});
    circle._multiplyByXScale = true;
    circle.Init({0, 0});
    // The radius becomes 0.5 * 3 = 1.5; using the y scale of 7 would give 3.5 and bounds from 1.5
    // to 8.5.
    ExpectBounds(circle.GetBounds(), {3.5f, 3.5f}, {6.5f, 6.5f});
}

TEST_F(ClipShapesTest, CircleWithoutSegmentsIsEmptyButKeepsItsBounds) {
    CircleClipper& circle = MakeShape<CircleClipper>({2, 2, 0});
    circle._segmentCount = 0;
    circle.Init({0, 0});
    EXPECT_TRUE(circle.GetVertices().empty());
    // With no vertices to measure, the bounds must come from centre and radius: 2 - 0.5 to 2 +
    // 0.5.
    ExpectBounds(circle.GetBounds(), {1.5f, 1.5f}, {2.5f, 2.5f});
}

TEST_F(ClipShapesTest, ShapesWithInputOutsideTheFixedPointRangeAreNotConverted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The callback spoils one setting before Init runs; returning the interface lets boxes and
    // circles share one table.
    auto box = [&](auto spoil) -> IClipInitializable& {
        BoxClipper& shape = MakeShape<BoxClipper>({1, 1, 0});
        spoil(shape);
        return shape;
    };
    auto circle = [&](auto spoil) -> IClipInitializable& {
        CircleClipper& shape = MakeShape<CircleClipper>({1, 1, 0});
        spoil(shape);
        return shape;
    };
    struct Case {
        const char* name;
        IClipInitializable& shape;
    } cases[] = {
        {"box turned by NaN", box([&](BoxClipper& s) { s._rotationDegrees = nan; })},
        {"box of infinite width", box([&](BoxClipper& s) { s._width = inf; })},
        {"box far away", box([&](BoxClipper& s) {
             // At 100000 units per world unit this x would become 1e12.
             s.Node().SetPosition({1e7f, 0, 0});
         })},
        {"circle of huge radius", circle([&](CircleClipper& s) { s._radius = 1e30f; })},
        {"circle at NaN", circle([&](CircleClipper& s) {
             s.Node().SetPosition({nan, 0, 0});
         })},
    };
    for (auto& c : cases) {
        c.shape.Init({0, 0});
        EXPECT_TRUE(c.shape.GetVertices().empty()) << c.name;
        EXPECT_TRUE(IsInvalid(c.shape.GetBounds())) << c.name;
    }
}

} // namespace
