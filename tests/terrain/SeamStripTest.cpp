// Soil left as a strip thinner than the collider spacing beside a seam: thinning folds the strip's
// face onto the seam, where it runs against the block's own outline. It is still a face toward
// the air and must collide, although the neighbour's soil lies across it.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "TerrainChecks.h"
#include "TerrainWorld.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kSoldierRadius = 0.25f;
constexpr float kStep = 0.02f;

// A 6 x 10 grid of 1.5-unit blocks at the game's 1 %: seams at x = 1.5, 3, 4.5 and y = 1.5 ... 13.5.
TerrainSettings GameGrid() {
    return {.resolutionX = 6, .resolutionY = 10, .blockSize = 1.5f, .epsilonPercent = 1};
}

void Cut(ClippableTerrain& terrain, TestClip clip) {
    terrain.ExecuteClip(clip);
}

engine::Body2D* AddBall(engine::Scene& scene, Vec2 at) {
    auto tree = std::make_unique<engine::SceneNode>("Ball");
    tree->SetPosition(Vec3(at));
    auto* body = tree->AddComponent<engine::Body2D>();
    body->fixedRotation = true;
    tree->AddComponent<engine::CircleCollider2D>()->radius = kSoldierRadius;
    scene.Adopt(std::move(tree));
    return body;
}

TEST(SeamStripTest, StripThatThreeToolCapsulesLeaveBesideASeamCollides) {
    TerrainWorld world(GameGrid());
    Cut(*world.terrain, TestClip::Capsule({2.39435f, 14.52191f}, {2.39435f, 14.96973f}, 0.6f));
    Cut(*world.terrain, TestClip::Capsule({2.39435f, 14.96973f}, {2.39435f, 15.59735f}, 0.6f));
    Cut(*world.terrain, TestClip::Capsule({4.65025f, 8.37116f}, {2.66865f, 14.06655f}, 0.6f));
    const ClipperLib::Path strip{{300000, 1500000}, {299435, 1500000}, {299435, 1456424}, {300000, 1456253}};
    const ClipperLib::Paths& outlines = world.Block(1, 9).Polygons();
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_TRUE(outlines[0] == strip || outlines[1] == strip)
        << "the strip 0.00565 wide left of the seam x = 3";
    EXPECT_EQ(FacesWithoutCollider(world), std::vector<BareFace>{});
}

// A wall or floor `offset` from a seam, facing the air: walls beside the seam x = 3 with the air
// on either side, floors beside the seam y = 6. Cuts across the seam free the strip between the
// face and the seam at both ends, so that its whole outline but the seam edge is a face.
struct Face {
    const char* name;
    bool wall;     // a wall (facing x) or a floor (facing +y)
    float offset;  // from the seam to the face, signed along x or y
    float airSide; // for a wall: -1 air to the left of it, +1 to the right
};

const Face kFaces[] = {
    {"wall left of the seam, air on its left (a strip in the left block)", true, -1, -1},
    {"wall right of the seam, air on its right (a strip in the right block)", true, +1, +1},
    {"wall right of the seam, air on its left", true, +1, -1},
    {"wall left of the seam, air on its right", true, -1, +1},
    {"floor above the seam (a strip in the upper block)", false, +1, 0},
    {"floor below the seam", false, -1, 0},
};

void CarveAround(ClippableTerrain& terrain, const Face& f, float distance) {
    if (f.wall) {
        const float wall = 3 + f.offset * distance;
        Cut(terrain, f.airSide < 0 ? TestClip::Box({1.6f, 4.8f}, {wall, 5.8f})
                                   : TestClip::Box({wall, 4.8f}, {4.4f, 5.8f}));
        Cut(terrain, TestClip::Box({1.6f, 4.6f}, {4.4f, 4.8f}));
        Cut(terrain, TestClip::Box({1.6f, 5.8f}, {4.4f, 6.0f}));
    } else {
        const float floor = 6 + f.offset * distance;
        Cut(terrain, TestClip::Box({1.7f, floor}, {2.8f, 7.2f}));
        Cut(terrain, TestClip::Box({1.6f, 5.8f}, {1.7f, 7.2f}));
        Cut(terrain, TestClip::Box({2.8f, 5.8f}, {2.9f, 7.2f}));
    }
}

TEST(SeamStripTest, SoldierStopsAtEveryWallAndFloorNearASeam) {
    for (const Face& f : kFaces) {
        for (float distance : {0.001f, 0.002f, 0.004f, 0.0055f, 0.007f, 0.0075f, 0.01f, 0.015f, 0.02f}) {
            TerrainWorld world(GameGrid());
            CarveAround(*world.terrain, f, distance);
            EXPECT_EQ(FacesWithoutCollider(world), std::vector<BareFace>{}) << f.name << " at " << distance;
            if (f.wall) {
                // No gravity: pushed at the wall for a second, it would cross the grid unhindered.
                world.scene.Physics().SetGravity({0, 0});
                const float wall = 3 + f.offset * distance;
                engine::Body2D* ball = AddBall(world.scene, {wall + f.airSide * 0.8f, 5.3f});
                float deepest = -1e9f; // how far the ball's edge went past the wall, into the soil
                for (int i = 0; i < 50; ++i) {
                    ball->SetVelocity({-f.airSide * 4, 0});
                    world.scene.Tick(kStep);
                    deepest = std::max(deepest, -f.airSide * (ball->Position().x - wall) + kSoldierRadius);
                }
                EXPECT_LT(deepest, 0.02f) << f.name << " at " << distance;
            } else {
                const float floor = 6 + f.offset * distance;
                engine::Body2D* ball = AddBall(world.scene, {2.25f, 6.6f});
                float lowest = 1e9f;
                for (int i = 0; i < 50; ++i) {
                    world.scene.Tick(kStep);
                    lowest = std::min(lowest, ball->Position().y - kSoldierRadius);
                }
                EXPECT_GT(lowest, floor - 0.02f) << f.name << " at " << distance;
            }
        }
    }
}

} // namespace
