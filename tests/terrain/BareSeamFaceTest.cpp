// Soil faces that lie exactly on a side shared by two blocks: a designer box on whole units, or a
// tunnel carved exactly to a block's side. The block that keeps its soil up to that side must
// build the face like any carved edge (wall, collider, grass), and soldiers must not walk in.
#include <algorithm>
#include <cmath>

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

struct Case {
    const char* name;
    Vec2 lower, upper; // the box cut, on a 5 x 5 grid of 1-unit blocks
    int x, y;          // the block that keeps its soil up to the face
    Vec2 from, to;     // the face, either way round
    Vec2 air;          // unit normal from the face into the air
    Vec2 soldier;      // where a soldier starts
    Vec2 push;         // and the way it is pushed
};

// Tunnels 0.6 wide end exactly on a side of block (2, 2), coming from each of the four
// directions. The box's own range reaches the block for a tunnel from the left or from below,
// not for one from the right or from above: there the block beside the clip is refreshed.
const Case kCases[] = {
    {"tunnel from the left",
     {-1, 2.2f},
     {2, 2.8f},
     2,
     2,
     {2, 2.2f},
     {2, 2.8f},
     {-1, 0},
     {1.2f, 2.5f},
     {1, 0}},
    {"tunnel from the right",
     {3, 2.2f},
     {6, 2.8f},
     2,
     2,
     {3, 2.2f},
     {3, 2.8f},
     {1, 0},
     {3.8f, 2.5f},
     {-1, 0}},
    {"tunnel from below", {2.2f, -1}, {2.8f, 2}, 2, 2, {2.2f, 2}, {2.8f, 2}, {0, -1}, {2.5f, 1.2f}, {0, 1}},
    {"tunnel from above", {2.2f, 3}, {2.8f, 6}, 2, 2, {2.2f, 3}, {2.8f, 3}, {0, 1}, {2.5f, 3.8f}, {0, -1}},
    // A whole cell taken out lays bare one side of each of its four neighbours; the soldier is
    // pushed into the corner where two of those faces meet.
    {"cell (2, 2) taken out", {2, 2}, {3, 3}, 1, 2, {2, 2}, {2, 3}, {1, 0}, {2.5f, 2.5f}, {-0.6f, -0.8f}},
};

// Length of the collider edges of `block` along the face, each with the air on its right.
float ColliderLengthAlong(const DestructibleBlock& block, const Case& c) {
    const Vec2 along = (c.to - c.from).Normalized();
    auto onFace = [&](Vec2 p) {
        const Vec2 d = p - c.from;
        return std::abs(d.x * along.y - d.y * along.x) < 1e-5f;
    };
    float length = 0;
    for (std::size_t i = 0; i < block.ChainCount(); ++i) {
        const auto points = block.GetChain(i).points;
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const Vec2 a = points[k], b = points[k + 1];
            if (!onFace(a) || !onFace(b))
                continue;
            const Vec2 d = (b - a).Normalized();
            EXPECT_NEAR(Vec2::Dot(Vec2{d.y, -d.x}, c.air), 1.0f, 1e-5f) << c.name << ": air on the right";
            length += (b - a).Magnitude();
        }
    }
    return length;
}

// Length of the block's side walls on the face, facing the air.
float WallLengthAlong(const DestructibleBlock& block, const Case& c) {
    std::size_t frontVertices = 0;
    for (const auto& outline : block.Polygons())
        frontVertices += outline.size();
    const engine::Mesh& mesh = *block.GetMesh();
    float length = 0;
    for (std::size_t v = frontVertices; v + 3 < mesh.vertices.size(); v += 4) {
        const Vec2 a = mesh.vertices[v].XY(), b = mesh.vertices[v + 2].XY();
        const Vec2 d = c.to - c.from;
        const bool onFace = std::abs((a - c.from).x * d.y - (a - c.from).y * d.x) < 1e-5f &&
                            std::abs((b - c.from).x * d.y - (b - c.from).y * d.x) < 1e-5f;
        if (onFace && mesh.normals[v] == Vec3(c.air))
            length += (b - a).Magnitude();
    }
    return length;
}

TEST(BareSeamFaceTest, FaceOnASharedSideGetsWallColliderAndGrassAndGoesWithTheNextReset) {
    for (const Case& c : kCases) {
        TerrainWorld world({.resolutionX = 5, .resolutionY = 5, .epsilonPercent = 1});
        TestClip box = TestClip::Box(c.lower, c.upper);
        world.terrain->ExecuteClip(box);
        const DestructibleBlock& block = world.Block(c.x, c.y);
        const float face = (c.to - c.from).Magnitude();

        EXPECT_NEAR(ColliderLengthAlong(block, c), face, 1e-5f) << c.name;
        EXPECT_NEAR(WallLengthAlong(block, c), face, 1e-5f) << c.name;
        const Vec2 middle = (c.from + c.to) / 2.0f;
        auto atMiddle = [&](const engine::SceneNode* tuft) {
            return (tuft->Position().XY() - middle).Magnitude() < 1e-5f;
        };
        EXPECT_TRUE(std::any_of(block.Bushes().begin(), block.Bushes().end(), atMiddle))
            << c.name << ": grass on the face";
        // The face's chain runs on into the neighbours' chains around the air, not straight on.
        int faceChains = 0;
        for (std::size_t i = 0; i < block.ChainCount(); ++i) {
            const auto chain = block.GetChain(i);
            if (!(chain.points.front() == c.from || chain.points.front() == c.to))
                continue;
            ++faceChains;
            ASSERT_TRUE(chain.ghostPrev && chain.ghostNext) << c.name;
            EXPECT_GT(Vec2::Dot(*chain.ghostPrev - chain.points.front(), c.air), 0.1f) << c.name;
            EXPECT_GT(Vec2::Dot(*chain.ghostNext - chain.points.back(), c.air), 0.1f) << c.name;
        }
        EXPECT_EQ(faceChains, 1) << c.name;
        EXPECT_GT(ExpectCollidersOnBareSeamsOnly(world), 0) << c.name;
        EXPECT_GT(ExpectGhostsContinueAcrossSeams(world), 0) << c.name;

        world.terrain->ResetBlocks();
        EXPECT_TRUE(world.Block(2, 2).Colliders().empty()) << c.name << ": inner block of a fresh grid";
        EXPECT_TRUE(world.Block(c.x, c.y).Colliders().empty()) << c.name;
        EXPECT_EQ(world.Block(c.x, c.y).GetMesh()->vertices.size(), 4u) << c.name << ": front face only";
    }
}

// Distance from `p` to the nearest soil outline of any block, negative inside the soil.
float SignedDistanceToSoil(const TerrainWorld& world, Vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const DestructibleBlock& block = world.Block(x, y);
            inside = inside || InSoil(block, p);
            for (const auto& path : block.Polygons())
                for (std::size_t i = 0; i < path.size(); ++i) {
                    const Vec2 a = VectorExtensions::ToVector2(path[i]);
                    const Vec2 ab = VectorExtensions::ToVector2(path[(i + 1) % path.size()]) - a;
                    const float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
                    nearest = std::min(nearest, (a + ab * t - p).Magnitude());
                }
        }
    return inside ? -nearest : nearest;
}

TEST(BareSeamFaceTest, SoldierPushedAgainstTheFaceStaysOutOfTheSoil) {
    for (const Case& c : kCases) {
        TerrainWorld world({.resolutionX = 5, .resolutionY = 5, .epsilonPercent = 1});
        world.scene.Physics().SetGravity({0, 0});
        TestClip box = TestClip::Box(c.lower, c.upper);
        world.terrain->ExecuteClip(box);

        auto tree = std::make_unique<engine::SceneNode>("Soldier");
        tree->SetPosition(Vec3(c.soldier));
        auto* body = tree->AddComponent<engine::Body2D>();
        body->fixedRotation = true;
        tree->AddComponent<engine::CircleCollider2D>()->radius = kSoldierRadius;
        world.scene.Adopt(std::move(tree));

        // Pushed hard for 1.2 s: unhindered it would cross 3.6 units, through the whole block.
        float closest = 1e9f;
        for (int i = 0; i < 60; ++i) {
            body->SetVelocity(c.push.Normalized() * 3.0f);
            world.scene.Tick(0.02f);
            closest = std::min(closest, SignedDistanceToSoil(world, body->Position()));
        }
        EXPECT_GT(closest, kSoldierRadius - 0.02f) << c.name;
        EXPECT_LT(SignedDistanceToSoil(world, body->Position()), kSoldierRadius + 0.02f)
            << c.name << ": it reached the face";
    }
}

} // namespace
