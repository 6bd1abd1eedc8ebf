// The front face of every block draws exactly its soil: its triangles' areas add up to the soil's,
// no two of them overlap and no corner of one lies inside an edge of another (where a rasteriser
// can leave a crack), after designer boxes and circles anywhere, on half units (where cuts meet
// block sides and each other at corners and along edges) and inside a block (holes).
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "TerrainWorld.h"
#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"

using engine::Vec2;

namespace {

// A mesh corner back in fixed-point units: the float of a fixed-point coordinate over 100000
// holds it to far better than half a unit, so rounding recovers it exactly.
struct Point {
    double x, y;
};
Point Fixed(const engine::Vec3& v) { return {std::round(double(v.x) * 1e5), std::round(double(v.y) * 1e5)}; }

struct FrontFace {
    double area = 0; // square world units
    std::size_t triangles = 0;
    bool overlap = false;
    std::size_t cornersInsideEdges = 0; // a triangle's corner inside another's edge
};

bool InsideEdge(const Point& p, const Point& a, const Point& b) {
    if (Orient2(a, b, p) != 0) return false;
    const double along = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
    return along > 0 && along < (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

FrontFace Measure(const engine::Mesh& mesh) {
    std::vector<std::array<Point, 3>> front;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (!(mesh.normals[a] == engine::Vec3(0, 0, -1))) continue;
        front.push_back({Fixed(mesh.vertices[a]), Fixed(mesh.vertices[b]), Fixed(mesh.vertices[c])});
    }
    FrontFace face;
    face.triangles = front.size();
    for (std::size_t i = 0; i < front.size(); ++i) {
        face.area += std::abs(Orient2(front[i][0], front[i][1], front[i][2])) / 2e10;
        const Point s[3] = {front[i][0], front[i][1], front[i][2]};
        for (std::size_t j = i + 1; j < front.size() && !face.overlap; ++j) {
            const Point t[3] = {front[j][0], front[j][1], front[j][2]};
            face.overlap = TrianglesOverlap(s, t);
        }
        for (std::size_t j = 0; j < front.size(); ++j)
            for (int k = 0; k < 3 && j != i; ++k)
                for (const Point& corner : s)
                    if (InsideEdge(corner, front[j][k], front[j][(k + 1) % 3])) ++face.cornersInsideEdges;
    }
    return face;
}

// Designer shapes on their own nodes, placed in world coordinates.
class Shapes {
public:
    BoxClipper& Box(Vec2 centre, float width, float height, float degrees = 0) {
        auto* box = root->CreateChild("Box")->AddComponent<BoxClipper>();
        box->Node().SetPosition({centre.x, centre.y, 0});
        box->_width = width;
        box->_height = height;
        box->_rotationDegrees = degrees;
        return *box;
    }
    CircleClipper& Circle(Vec2 centre, float radius, int segments) {
        auto* circle = root->CreateChild("Circle")->AddComponent<CircleClipper>();
        circle->Node().SetPosition({centre.x, centre.y, 0});
        circle->_radius = radius;
        circle->_segmentCount = segments;
        return *circle;
    }

private:
    std::unique_ptr<engine::SceneNode> root = std::make_unique<engine::SceneNode>("Section");
};

void Cut(TerrainWorld& world, IClipInitializable& shape) {
    shape.Init(world.terrain->GetPosition());
    world.terrain->ExecuteClip(shape);
}

TEST(FrontFaceTest, NotchesAndHolesAreNotDrawnAsSoil) {
    struct Case {
        const char* name;
        Vec2 centre;
        double soil; // of block (3, 1)
    } cases[] = {
        {"notch from the block's top side", {3.5f, 2.0f}, 0.875},
        {"hole inside the block", {3.5f, 1.5f}, 0.75},
    };
    for (const Case& c : cases) {
        TerrainWorld world({.epsilonPercent = 1.0f});
        Shapes shapes;
        Cut(world, shapes.Box(c.centre, 0.5f, 0.5f));
        const DestructibleBlock& block = world.Block(3, 1);
        ASSERT_NEAR(SoilArea(block.Polygons()), c.soil, 1e-9) << c.name;
        const FrontFace face = Measure(*block.GetMesh());
        EXPECT_NEAR(face.area, c.soil, 1e-9) << c.name;
        EXPECT_FALSE(face.overlap) << c.name;
    }
}

class FrontFacePropertyTest : public ::testing::TestWithParam<float> {};

TEST_P(FrontFacePropertyTest, EveryBlockDrawsExactlyItsSoil) {
    constexpr int kGrid = 8;
    constexpr int kLevels = 100;
    std::mt19937 random(1000 + static_cast<unsigned>(GetParam() * 10));
    std::uniform_real_distribution<float> anywhere(-0.5f, kGrid + 0.5f), unit(0, 1);
    auto pick = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    auto half = [](float v) { return std::round(v * 2) / 2; };

    std::size_t blocks = 0, withHoles = 0, triangles = 0;
    for (int level = 0; level < kLevels; ++level) {
        TerrainWorld world({.resolutionX = kGrid, .resolutionY = kGrid, .epsilonPercent = GetParam()});
        Shapes shapes;
        const int count = 4 + level % 7;
        for (int i = 0; i < count; ++i) {
            Vec2 centre{anywhere(random), anywhere(random)};
            switch (i % 4) {
            case 0: // a box on half units: its sides run along block sides and meet other cuts
                Cut(world, shapes.Box({half(centre.x), half(centre.y)}, half(pick(0.5f, 3)), half(pick(0.5f, 3))));
                break;
            case 1: // a box anywhere, turned
                Cut(world, shapes.Box(centre, pick(0.1f, 2.5f), pick(0.1f, 2.5f), pick(-90, 90)));
                break;
            case 2: // a circle, on a half unit every other time
                if (level % 2 == 0) centre = {half(centre.x), half(centre.y)};
                Cut(world, shapes.Circle(centre, pick(0.1f, 1.5f), 3 + (level * 5 + i) % 38));
                break;
            default: // something small inside one block: a hole
                centre = {std::floor(centre.x) + pick(0.3f, 0.7f), std::floor(centre.y) + pick(0.3f, 0.7f)};
                if (level % 2 == 0)
                    Cut(world, shapes.Box(centre, pick(0.1f, 0.4f), pick(0.1f, 0.4f), level % 3 == 0 ? 0 : pick(-90, 90)));
                else
                    Cut(world, shapes.Circle(centre, pick(0.1f, 0.25f), 3 + level % 20));
                break;
            }
        }
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                const DestructibleBlock& block = world.Block(x, y);
                const FrontFace face = Measure(*block.GetMesh());
                EXPECT_NEAR(face.area, SoilArea(block.Polygons()), 1e-6)
                    << "level " << level << ", block " << x << "," << y;
                EXPECT_FALSE(face.overlap) << "level " << level << ", block " << x << "," << y;
                EXPECT_EQ(face.cornersInsideEdges, 0u) << "level " << level << ", block " << x << "," << y;
                ++blocks;
                triangles += face.triangles;
                for (const auto& path : block.Polygons())
                    if (!ClipperLib::Orientation(path)) {
                        ++withHoles;
                        break;
                    }
            }
        }
    }
    EXPECT_EQ(blocks, std::size_t(kLevels * kGrid * kGrid));
    EXPECT_GT(withHoles, 20u) << "holes were cut";
    RecordProperty("triangles", static_cast<int>(triangles));
    RecordProperty("blocks_with_holes", static_cast<int>(withHoles));
}

INSTANTIATE_TEST_SUITE_P(EpsilonPercent, FrontFacePropertyTest, ::testing::Values(0.0f, 1.0f, 5.0f));

} // namespace
