// The soil's colliders as soldiers meet them: real bodies on the real edge chains.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "TerrainWorld.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/LogCapture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kSoldierRadius = 0.25f;
// 50 ticks make one simulated second.
constexpr float kStep = 0.02f;

// The node is fully set up before the scene adopts it. The returned pointer is a plain observer:
// the node owns the body and the scene owns the node, so it must not be used after the scene is
// gone.
engine::Body2D* AddSoldier(engine::Scene& scene, Vec2 at, float radius = kSoldierRadius,
                           float friction = 0.4f) {
    auto tree = std::make_unique<engine::SceneNode>("Soldier");
    tree->SetPosition(Vec3(at));
    auto* body = tree->AddComponent<engine::Body2D>();
    // Without rotation the circle slides over the soil instead of rolling, so its friction setting
    // acts on its motion.
    body->fixedRotation = true;
    auto* circle = tree->AddComponent<engine::CircleCollider2D>();
    circle->radius = radius;
    circle->friction = friction;
    scene.Adopt(std::move(tree));
    return body;
}

// A finger stroke from `from` to `to`, cut in capsule steps as the carving tool cuts it.
void Stroke(ClippableTerrain& terrain, Vec2 from, Vec2 to, float step = 0.3f, float radius = 0.6f) {
    TestClip down = TestClip::Circle(from, radius);
    terrain.ExecuteClip(down);
    const Vec2 d = to - from;
    // Rounding up keeps each step no longer than `step`: a 13 unit stroke at 0.3 gives 43.3, so 44
    // capsules of about 0.295. At least one step also avoids dividing by zero when both ends
    // coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(d.Magnitude() / step)));
    Vec2 previous = from;
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from `from`, so rounding errors do not add up along the stroke.
        const Vec2 next = from + d * (static_cast<float>(i) / steps);
        TestClip capsule = TestClip::Capsule(previous, next, radius);
        terrain.ExecuteClip(capsule);
        previous = next;
    }
}

TEST(TerrainPhysicsTest, SoldierPushedAlongATunnelFloorCrossesTenSeamsWithoutSnagging) {
    TerrainWorld world({.resolutionX = 14, .resolutionY = 3, .epsilonPercent = 1});
    Stroke(*world.terrain, {0.5f, 1.5f}, {13.5f, 1.5f});
    // The stroke's centre line at 1.5 less its default radius of 0.6. The floor thus lies in the
    // bottom row of blocks, 0.1 below the row boundary at y = 1.
    const float floor = 0.9f;
    // Frictionless, so any catch on a chain end shows as lost speed or a hop.
    engine::Body2D* soldier =
        AddSoldier(world.scene, {1.2f, floor + kSoldierRadius + 0.001f}, kSoldierRadius, 0.0f);
    world.scene.Tick(kStep);
    const float speed = 4.0f;
    soldier->SetVelocity({speed, 0});

    float slowest = speed, highest = 0, lowest = 10;
    // At full speed the 11.3 units take about 2.8 seconds. The time limit ends the loop for a
    // soldier that got stuck, and the position check below then fails.
    while (soldier->Position().x < 12.5f && world.scene.Time().time < 10) {
        world.scene.Tick(kStep);
        slowest = std::min(slowest, soldier->Velocity().x);
        highest = std::max(highest, soldier->Position().y);
        lowest = std::min(lowest, soldier->Position().y);
    }
    EXPECT_GE(soldier->Position().x, 12.5f) << "crossed the seams at x = 2 .. 12";
    EXPECT_GT(slowest, 0.99f * speed);
    // The centre should ride at 1.15; it may rise to 1.16 and sink to 1.13.
    EXPECT_LT(highest - (floor + kSoldierRadius), 0.01f) << "no hop at a seam";
    EXPECT_GT(lowest - (floor + kSoldierRadius), -0.02f) << "no sinking in";
}

TEST(TerrainPhysicsTest, SoldierRestingOnSoilStaysWhileTheBlocksUnderItAreRebuilt) {
    TerrainWorld world({.resolutionX = 6, .resolutionY = 4, .epsilonPercent = 1});
    // On the seam between blocks (2, 3) and (3, 3), on the terrain's top border.
    engine::Body2D* soldier = AddSoldier(world.scene, {3.0f, 4.0f + kSoldierRadius + 0.01f});
    for (int i = 0; i < 50; ++i)
        world.scene.Tick(kStep);
    const float rest = soldier->Position().y;
    // An assertion, since every later height is compared with this resting one.
    ASSERT_NEAR(rest, 4.0f + kSoldierRadius, 0.01f);

    const DestructibleBlock& left = world.Block(2, 3);
    const DestructibleBlock& right = world.Block(3, 3);
    float lowest = rest;
    int rebuiltUnder = 0;
    for (int i = 0; i < 100; ++i) {
        // Small bites out of the surface of both blocks, away from the soldier: the chain it rests
        // on is built anew each time.
        const float x = (i % 2 == 0) ? 2.05f + 0.004f * i : 3.95f - 0.004f * i;
        const DestructibleBlock& bitten = i % 2 == 0 ? left : right;
        // A copy, because the clip rebuilds the chain and the old points are needed for the
        // comparison.
        const std::vector<Vec2> before = bitten.Colliders().at(0)->Points();
        // Bite centres run from 2.05 to 2.442 on the left and from 3.946 down to 3.554 on the
        // right, so none comes near the soldier's contact at x = 3.
        TestClip bite = TestClip::Circle({x, 4.0f}, 0.03f);
        world.terrain->ExecuteClip(bite);
        if (bitten.Colliders().at(0)->Points() != before)
            ++rebuiltUnder;
        world.scene.Tick(kStep);
        lowest = std::min(lowest, soldier->Position().y);
    }
    EXPECT_GE(rebuiltUnder, 90);
    EXPECT_GT(lowest, rest - 0.01f) << "never sank through a rebuilt chain";
    EXPECT_NEAR(soldier->Position().x, 3.0f, 0.01f);
    EXPECT_LT(soldier->Velocity().Magnitude(), 0.05f);
}

TEST(TerrainPhysicsTest, SoldiersInACarvedCaveStayInside) {
    struct Case {
        const char* name;
        std::function<void(ClippableTerrain&)> carve;
        Vec2 centre;
        float radius; // of the cave
        float soldierRadius;
        int soldiers;
    } cases[] = {
        {"cave across many blocks, cut by a designer circle and strokes",
         [](ClippableTerrain& t) {
             TestClip cave = TestClip::Circle({5, 5}, 2.5f, 32);
             t.ExecuteClip(cave);
             // The strokes reach at most 1.41 + 0.6 = 2.01 from the centre, so they do not widen
             // the cave beyond its 2.5 radius.
             Stroke(t, {4, 4}, {6, 6});
             Stroke(t, {6, 4}, {4, 6});
         },
         {5, 5},
         2.5f,
         kSoldierRadius,
         10},
        {"hole inside one block",
         [](ClippableTerrain& t) {
             // Spans 5.15 to 5.85 on both axes, so it touches no seam.
             TestClip hole = TestClip::Circle({5.5f, 5.5f}, 0.35f, 16);
             t.ExecuteClip(hole);
         },
         {5.5f, 5.5f},
         0.35f,
         0.08f,
         2},
    };
    for (auto& c : cases) {
        TerrainWorld world({.epsilonPercent = 1});
        c.carve(*world.terrain);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1, 1);
        std::vector<engine::Body2D*> soldiers;
        for (int i = 0; i < c.soldiers; ++i) {
            // Halving keeps even a diagonal offset inside: in the large cave 1.125 per axis is at
            // most 1.59 from the centre, or 1.84 with the soldier's radius.
            const float spread = (c.radius - c.soldierRadius) * 0.5f;
            soldiers.push_back(AddSoldier(world.scene, c.centre + Vec2{unit(random), unit(random)} * spread,
                                          c.soldierRadius));
            // At up to 6 per axis a soldier can cover 0.17 in one tick, more than the small
            // soldier's 0.16 diameter, which tests that fast bodies do not pass through the thin
            // chains.
            soldiers.back()->SetVelocity({unit(random) * 6, unit(random) * 6});
        }
        float farthest = 0;
        for (int i = 0; i < 150; ++i) {
            world.scene.Tick(kStep);
            for (auto* s : soldiers)
                farthest = std::max(farthest, (s->Position() - c.centre).Magnitude());
        }
        // Distances are taken to soldiers' centres, so this fails once a centre gets as far out as
        // the cave's radius.
        EXPECT_LT(farthest, c.radius) << c.name;
    }
}

} // namespace
