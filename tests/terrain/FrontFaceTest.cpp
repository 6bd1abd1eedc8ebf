// The front face of every block draws exactly its soil: its triangles' areas add up to the soil's,
// no two of them overlap and no corner of one lies inside an edge of another (where a rasteriser
// can leave a crack), after designer boxes and circles anywhere, on half units (where cuts meet
// block sides and each other at corners and along edges) and inside a block (holes).
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "FrontFaceMeasure.h"
#include "GeometryTestUtil.h"
#include "TerrainWorld.h"
#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"

using engine::Vec2;

namespace {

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
        const FrontFace face = MeasureFrontFace(*block.GetMesh());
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
                Cut(world,
                    shapes.Box({half(centre.x), half(centre.y)}, half(pick(0.5f, 3)), half(pick(0.5f, 3))));
                break;
            case 1: // a box anywhere, turned
                Cut(world, shapes.Box(centre, pick(0.1f, 2.5f), pick(0.1f, 2.5f), pick(-90, 90)));
                break;
            case 2: // a circle, on a half unit every other time
                if (level % 2 == 0)
                    centre = {half(centre.x), half(centre.y)};
                Cut(world, shapes.Circle(centre, pick(0.1f, 1.5f), 3 + (level * 5 + i) % 38));
                break;
            default: // something small inside one block: a hole
                centre = {std::floor(centre.x) + pick(0.3f, 0.7f), std::floor(centre.y) + pick(0.3f, 0.7f)};
                if (level % 2 == 0)
                    Cut(world, shapes.Box(centre, pick(0.1f, 0.4f), pick(0.1f, 0.4f),
                                          level % 3 == 0 ? 0 : pick(-90, 90)));
                else
                    Cut(world, shapes.Circle(centre, pick(0.1f, 0.25f), 3 + level % 20));
                break;
            }
        }
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                const DestructibleBlock& block = world.Block(x, y);
                const FrontFace face = MeasureFrontFace(*block.GetMesh());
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
