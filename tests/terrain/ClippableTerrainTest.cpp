/*
 * Builds small terrains of square soil blocks, carves them with clips and checks what each block
 * then holds: fixed-point outlines, mesh, chain colliders and grass. Clips go through ExecuteClip,
 * whose bounds choose the blocks and whose polygon removes the soil; ResetBlocks brings the soil
 * back, whole or as kept at a restore point. Several tests compare a carved and restored world
 * with a reference world built from the same settings. Collider bodies are mostly checked after a
 * physics step, because re-parented colliders join the shared body then.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "TerrainChecks.h"
#include "TerrainWorld.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "support/LogCapture.h"

using ClipperLib::IntPoint;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixed-point units per world unit: with blocks of side 1, block (3, 7) has its lower corner at (3
// * S, 7 * S).
constexpr ClipperLib::cInt S = 100000;

TEST(ClippableTerrainTest, CreationSetsEpsilonAndTheFixedPointBlockSide) {
    // Epsilon is a percentage of the scaled block side: side 0.5 is 50000 units, and 2 percent of
    // that is 1000.
    struct Case {
        float blockSize, percent;
        std::int64_t epsilon, scaled;
    } cases[] = {{1, 0, 0, 100000}, {0.5f, 2, 1000, 50000}, {1, 5, 5000, 100000}, {0.75f, 1, 750, 75000}};
    for (auto& c : cases) {
        TerrainWorld world(
            {.resolutionX = 2, .resolutionY = 2, .blockSize = c.blockSize, .epsilonPercent = c.percent});
        // Epsilon is static, so it reflects the terrain created last; worlds with different block
        // sizes or percentages cannot rely on it at the same time.
        EXPECT_EQ(SimplificationUtility::Epsilon, c.epsilon) << c.blockSize << " " << c.percent;
        EXPECT_EQ(world.terrain->BlockSizeScaled(), c.scaled);
    }
}

TEST(ClippableTerrainTest, BlockBoundsReachOneBlockBeyondTheOuterBorder) {
    TerrainWorld grid;
    TerrainWorld column({.resolutionX = 1, .resolutionY = 3});
    // A side on the terrain border moves out by one block while inner sides stay put. In the
    // one-column grid, x = 0 is both the left and the right border, so its bounds run from -S to 2
    // * S.
    struct Case {
        const ClippableTerrain* terrain;
        int x, y;
        IntPoint lower, upper;
    } cases[] = {
        {grid.terrain, 3, 7, {3 * S, 7 * S}, {4 * S, 8 * S}},
        {grid.terrain, 0, 0, {-S, -S}, {S, S}},
        {grid.terrain, 9, 9, {9 * S, 9 * S}, {11 * S, 11 * S}},
        {grid.terrain, 9, 4, {9 * S, 4 * S}, {11 * S, 5 * S}},
        {column.terrain, 0, 1, {-S, S}, {2 * S, 2 * S}},
    };
    for (auto& c : cases) {
        const auto b = c.terrain->GetBlockBounds(c.x, c.y);
        EXPECT_EQ(b.LowerPoint, c.lower) << c.x << "," << c.y;
        EXPECT_EQ(b.UpperPoint, c.upper) << c.x << "," << c.y;
    }
}

TEST(ClippableTerrainTest, ResetFillsEveryCellWithItsSquareStartingTopLeft) {
    TerrainWorld world;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const auto& polygons = world.Block(x, y).Polygons();
            ASSERT_EQ(polygons.size(), 1u);
            // The order is top-left, bottom-left, bottom-right, top-right. Comparing whole paths
            // also pins the starting corner, not just the shape.
            const ClipperLib::Path expected{
                {x * S, (y + 1) * S}, {x * S, y * S}, {(x + 1) * S, y * S}, {(x + 1) * S, (y + 1) * S}};
            EXPECT_EQ(polygons[0], expected) << x << "," << y;
            EXPECT_EQ(world.Block(x, y).Node().Parent(), &world.terrain->Node());
        }
    }
    EXPECT_EQ(world.blocks.Pooled().Count(), 100u);
    world.terrain->ResetBlocks();
    EXPECT_EQ(world.blocks.Pooled().Count(), 100u) << "the same blocks come back";
}

TEST(ClippableTerrainTest, UntouchedBlocksBuildWallsCollidersAndGrassOnlyOnTheTerrainBorder) {
    TerrainWorld world({.position = {10, 20, 0}});
    // Each border edge adds a wall of 4 vertices and 6 indices to the front face's 4 and 6. Tufts
    // stand every 0.5 along the chain, both ends included: 3 on one edge, and 5 on a corner's two
    // edges, where the shared corner point counts once.
    struct Case {
        const char* name;
        int x, y;
        std::size_t vertices, indices, colliders, bushes;
    } cases[] = {
        {"inner block: two triangles only", 4, 4, 4, 6, 0, 0},
        {"corner block: left and bottom border", 0, 0, 4 + 8, 6 + 12, 1, 5},
        {"bottom border block", 4, 0, 4 + 4, 6 + 6, 1, 3},
        {"top-right corner", 9, 9, 4 + 8, 6 + 12, 1, 5},
    };
    for (auto& c : cases) {
        const DestructibleBlock& block = world.Block(c.x, c.y);
        EXPECT_EQ(block.GetMesh()->vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(block.GetMesh()->triangles.size(), c.indices) << c.name;
        EXPECT_TRUE(block.GetMesh()->IsWellFormed()) << c.name;
        EXPECT_EQ(block.Colliders().size(), c.colliders) << c.name;
        EXPECT_EQ(block.Bushes().size(), c.bushes) << c.name;
    }
    const DestructibleBlock& corner = world.Block(0, 0);
    // The two border edges of the corner form one open chain, in the terrain's frame; the
    // collider's node carries the world offset. Grass positions are in world space, so (0, 1) here
    // is (10, 21) there.
    EXPECT_EQ(corner.Colliders()[0]->Points(), (std::vector<Vec2>{{0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(corner.Colliders()[0]->Node().Position(), Vec3(10, 20, 0)) << "placed at the terrain";
    const Vec3 grass[5] = {{10, 21}, {10, 20.5f}, {10, 20}, {10.5f, 20}, {11, 20}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(corner.Bushes()[i]->Position(), grass[i]) << i;
    // Every chain of the terrain rides on one static body (re-parented colliders join it when the
    // physics next steps).
    world.scene.Physics().Step(0.02f);
    const auto* chainsBody = world.terrain->ChainsNode()->GetComponent<engine::Body2D>();
    ASSERT_NE(chainsBody, nullptr);
    EXPECT_EQ(chainsBody->type, engine::BodyType::Static);
    for (const auto* collider : world.edges.Pooled())
        EXPECT_EQ(collider->AttachedBody(), chainsBody);
    EXPECT_EQ(world.scene.Physics().BodyCount(), 1u);
}

// A reset restores only the blocks that were cut since the last one; the soil it leaves must be
// the soil of a terrain never cut: the same outlines, meshes, chains with their ghost vertices,
// grass and colliders (none left over in the pools), on the one body of the chains.
TEST(ClippableTerrainTest, AResetAfterCarvingLeavesTheSoilOfAFreshTerrain) {
    // Reference and carved worlds must use the same settings, since outlines, chains and the
    // shared epsilon depend on them.
    const TerrainSettings settings{.resolutionX = 6,
                                   .resolutionY = 8,
                                   .blockSize = 1.5f,
                                   .epsilonPercent = 1,
                                   .position = {-4.5f, -14, 0},
                                   .grassCollider = true};
    // Clip positions are written in blocks: (2.5 * b, 3.5 * b) is the middle of block (2, 3), and
    // a radius of 0.3 stays well inside its half side of 0.75.
    const float b = settings.blockSize;
    struct Case {
        const char* name;
        std::vector<TestClip> clips;
    } cases[] = {
        // Clips are in the terrain's frame.
        {"a hole inside one block", {TestClip::Circle(Vec2{2.5f * b, 3.5f * b}, 0.3f)}},
        {"a tunnel across seams, twice cut",
         {TestClip::Capsule(Vec2{0.5f * b, 4 * b}, Vec2{5.5f * b, 4 * b}, 0.6f),
          TestClip::Capsule(Vec2{1 * b, 2 * b}, Vec2{1 * b, 6 * b}, 0.5f)}},
        {"the grassy top and a side border", {TestClip::Circle(Vec2{6 * b, 8 * b}, 1.2f)}},
        {"a block cut away to its sides, baring its neighbours' faces",
         {TestClip::Box(Vec2{2 * b, 5 * b}, Vec2{3 * b, 6 * b})}},
    };
    // Never carved or reset, so one instance serves as the expected state for all cases.
    TerrainWorld fresh(settings);
    fresh.scene.Physics().Step(0.02f);
    for (Case& c : cases) {
        TerrainWorld world(settings);
        for (int round = 0; round < 2; ++round) { // the second reset starts from a reset terrain
            for (TestClip& clip : c.clips)
                world.terrain->ExecuteClip(clip);
            // Counts the blocks whose outline differs from whole soil. Without this check a clip
            // that missed would let the comparison below pass without testing a restore.
            int cut = 0;
            for (int x = 0; x < settings.resolutionX; ++x)
                for (int y = 0; y < settings.resolutionY; ++y)
                    cut += world.Block(x, y).Polygons() == fresh.Block(x, y).Polygons() ? 0 : 1;
            EXPECT_GT(cut, 0) << c.name;
            world.terrain->ResetBlocks();
        }
        // Steps the physics before comparing, as the reference was stepped too, so colliders moved
        // between nodes have joined their body before the bodies are counted.
        world.scene.Physics().Step(0.02f);
        for (int x = 0; x < settings.resolutionX; ++x) {
            for (int y = 0; y < settings.resolutionY; ++y) {
                const DestructibleBlock& got = world.Block(x, y);
                const DestructibleBlock& want = fresh.Block(x, y);
                EXPECT_EQ(got.Polygons(), want.Polygons()) << c.name << " block " << x << "," << y;
                EXPECT_EQ(got.GetMesh()->vertices, want.GetMesh()->vertices)
                    << c.name << " block " << x << "," << y;
                EXPECT_EQ(got.GetMesh()->triangles, want.GetMesh()->triangles)
                    << c.name << " block " << x << "," << y;
                // Fatal on a mismatch, because the loop below uses one index for both blocks'
                // chains.
                ASSERT_EQ(got.ChainCount(), want.ChainCount()) << c.name << " block " << x << "," << y;
                for (std::size_t i = 0; i < got.ChainCount(); ++i) {
                    const auto g = got.GetChain(i), w = want.GetChain(i);
                    EXPECT_TRUE(
                        std::equal(g.points.begin(), g.points.end(), w.points.begin(), w.points.end()))
                        << c.name << " block " << x << "," << y;
                    // The ghost vertices describe how the outline goes on beyond the chain's ends,
                    // which can lie in a neighbouring block. A restored block can thus have the
                    // right points and still be wrong here if its neighbour's change was not
                    // carried over.
                    EXPECT_EQ(g.ghostPrev, w.ghostPrev) << c.name << " block " << x << "," << y;
                    EXPECT_EQ(g.ghostNext, w.ghostNext) << c.name << " block " << x << "," << y;
                    ASSERT_NE(g.collider, nullptr) << c.name;
                    EXPECT_EQ(g.collider->Points(), w.collider->Points())
                        << c.name << " block " << x << "," << y;
                }
                ASSERT_EQ(got.Bushes().size(), want.Bushes().size()) << c.name << " block " << x << "," << y;
                for (std::size_t i = 0; i < got.Bushes().size(); ++i)
                    EXPECT_EQ(got.Bushes()[i]->Position(), want.Bushes()[i]->Position()) << c.name;
            }
        }
        // Equal totals show that no collider or tuft of the carved state is still in use after its
        // block was restored; the per-block checks above would not see such a leftover.
        EXPECT_EQ(world.edges.Pooled().Count(), fresh.edges.Pooled().Count()) << c.name;
        EXPECT_EQ(world.grass.Pooled().Count(), fresh.grass.Pooled().Count()) << c.name;
        EXPECT_EQ(world.scene.Physics().BodyCount(), 1u) << c.name;
    }
}

// A level's start keeps the soil with its starting cave as the restore point: every later reset
// must leave exactly the soil of whole soil with the cave carved again, whatever was carved in
// between (through the cave or beside it), and forgetting the point gives whole soil back.
TEST(ClippableTerrainTest, AResetToTheRestorePointLeavesTheSoilOfTheCaveCarvedAgain) {
    const TerrainSettings settings{.resolutionX = 6,
                                   .resolutionY = 8,
                                   .blockSize = 1.5f,
                                   .epsilonPercent = 1,
                                   .position = {-4.5f, -14, 0}};
    const float b = settings.blockSize;
    // Builds new clips on each call, so the reference and every case carve the same cave in the
    // same order. The range-for loops below keep the returned vector alive until they end.
    const auto cave = [&] {
        return std::vector<TestClip>{TestClip::Circle(Vec2{2.5f * b, 1.5f * b}, 1.4f),
                                     TestClip::Capsule(Vec2{1 * b, 2 * b}, Vec2{4 * b, 2.5f * b}, 0.5f)};
    };
    TerrainWorld fresh(settings);
    for (TestClip& clip : cave())
        fresh.terrain->ExecuteClip(clip);
    const struct Case {
        const char* name;
        std::vector<TestClip> clips;
    } cases[] = {
        {"nothing carved", {}},
        {"a tunnel out of the cave", {TestClip::Capsule(Vec2{2.5f * b, 1.5f * b}, Vec2{3 * b, 7 * b}, 0.6f)}},
        {"soil beside the cave only", {TestClip::Circle(Vec2{5 * b, 6 * b}, 0.8f)}},
        {"the cave's blocks cut away", {TestClip::Box(Vec2{1 * b, 0}, Vec2{4 * b, 3 * b})}},
    };
    for (const Case& c : cases) {
        TerrainWorld world(settings);
        for (TestClip& clip : cave())
            world.terrain->ExecuteClip(clip);
        // Has to come after the cave and before the case's own clips: the soil at this moment is
        // what later resets return to.
        world.terrain->KeepAsRestorePoint();
        const std::uint64_t point = world.terrain->RestorePointId();
        // The second round carves soil that has already been restored once, so a reset that used
        // up or altered the restore point would show.
        for (int round = 0; round < 2; ++round) {
            // The cases are const, so each clip is copied into a modifiable object and both rounds
            // start from the same shape.
            for (TestClip clip : c.clips)
                world.terrain->ExecuteClip(clip);
            world.terrain->ResetBlocks();
        }
        // Resets must leave the id alone, while forgetting the point must change it; an id
        // remembered from before then no longer matches.
        EXPECT_EQ(world.terrain->RestorePointId(), point) << c.name;
        ExpectSameSoil(world, fresh, c.name);

        world.terrain->ForgetRestorePoint();
        EXPECT_NE(world.terrain->RestorePointId(), point) << c.name;
        // With the point forgotten, this reset has to fill in the cave as well, so the result is
        // compared with a terrain that was never carved.
        world.terrain->ResetBlocks();
        ExpectSameSoil(world, TerrainWorld(settings), c.name);
    }
}

// Between two levels the restore is done a few rows at a time: each call restores exactly the cut
// blocks of its rows, and the reset that follows leaves the same soil as one reset would.
TEST(ClippableTerrainTest, RestoringRowsAheadThenResettingLeavesTheSoilOfOneReset) {
    const TerrainSettings settings{.resolutionX = 6,
                                   .resolutionY = 10,
                                   .blockSize = 1.5f,
                                   .epsilonPercent = 1,
                                   .position = {-4.5f, -14, 0},
                                   .grassCollider = true};
    const float b = settings.blockSize;
    TerrainWorld world(settings);
    TerrainWorld fresh(settings);
    // The tunnel runs from row 0 up into row 9, and the box adds rows 4 and 5, so there is
    // something to restore in each part of the grid.
    TestClip tunnel = TestClip::Capsule(Vec2{1.5f * b, 0.5f * b}, Vec2{4.5f * b, 9 * b}, 0.7f);
    TestClip side = TestClip::Box(Vec2{0, 4 * b}, Vec2{3 * b, 5.2f * b});
    world.terrain->ExecuteClip(tunnel);
    world.terrain->ExecuteClip(side);
    // Carved with the same clips in the same order but never restored: the expected state of the
    // rows that the partial restores must not touch.
    TerrainWorld cut(settings);
    cut.terrain->ExecuteClip(tunnel);
    cut.terrain->ExecuteClip(side);

    // Both row limits are inclusive. After the two calls rows 0 to 2 and 8 to 9 are whole again,
    // and rows 3 to 7 are still cut.
    world.terrain->RestoreCutRows(0, 2);
    world.terrain->RestoreCutRows(8, 20); // beyond the grid: clamped
    for (int x = 0; x < settings.resolutionX; ++x) {
        for (int y = 0; y < settings.resolutionY; ++y) {
            const bool restored = y <= 2 || y >= 8;
            EXPECT_EQ(world.Block(x, y).Polygons(), (restored ? fresh : cut).Block(x, y).Polygons())
                << "block " << x << "," << y;
        }
    }
    // The reported range has shrunk from both ends to the rows still cut.
    EXPECT_EQ(world.terrain->CutRows(), (std::pair<int, int>{3, 7}));
    world.terrain->ResetBlocks();
    // An empty range is expressed as first greater than second, so callers must compare the two
    // before looping or restoring.
    EXPECT_GT(world.terrain->CutRows().first, world.terrain->CutRows().second) << "nothing left cut";
    world.scene.Physics().Step(0.02f);
    fresh.scene.Physics().Step(0.02f);
    ExpectSameSoil(world, fresh, "rows ahead, then a reset");
    // The helper checks the ghosts and returns how many chain ends it matched; equal counts mean
    // that no seam was dropped from the check on one side.
    EXPECT_EQ(ExpectGhostsContinueAcrossSeams(world), ExpectGhostsContinueAcrossSeams(fresh));
}

// The pools make the soil's colliders and grass outside the chains' body; they are on it as soon
// as the terrain is built, so the first step of the game does not carry them all.
TEST(ClippableTerrainTest, TheSoilsCollidersAreOnTheChainsBodyBeforeTheFirstStep) {
    // No physics step may be added to this test: a step would attach the colliders by itself and
    // hide a terrain that had failed to do so when it was built.
    TerrainWorld world({.grassCollider = true});
    const auto* chainsBody = world.terrain->ChainsNode()->GetComponent<engine::Body2D>();
    ASSERT_NE(chainsBody, nullptr);
    // Without this the loop over the colliders would pass on an empty pool.
    ASSERT_FALSE(world.edges.Pooled().Empty());
    for (const auto* collider : world.edges.Pooled())
        EXPECT_EQ(collider->AttachedBody(), chainsBody);
    for (const auto* tuft : world.grass.Pooled())
        EXPECT_EQ(tuft->GetComponent<engine::CircleCollider2D>()->AttachedBody(), chainsBody);
    EXPECT_EQ(world.scene.Physics().BodyCount(), 1u);
}

TEST(ClippableTerrainTest, WallsFaceTheAirAndTileTheirTextureAlongLengthAndDepth) {
    TerrainWorld world({.depth = 2.0f});
    const engine::Mesh& mesh = *world.Block(0, 0).GetMesh();
    // Front face first (4 vertices), then the wall from (0, 1) down to (0, 0), then to (1, 0).
    EXPECT_EQ(mesh.normals[0], Vec3(0, 0, -1));
    // The two walls do not share vertices where they meet at (0, 0): 6 and 7 end the first wall, 8
    // and 9 begin the second. That lets each wall keep its own flat normal.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(mesh.normals[i], Vec3(-1, 0, 0));
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(mesh.normals[i], Vec3(0, -1, 0));
    // Wall vertices alternate between front and back, so vertex 5 is the back partner of vertex 4,
    // at z equal to the depth of 2.
    EXPECT_EQ(mesh.vertices[5], Vec3(0, 1, 2));
    // Skips the 6 indices of the front face and reads the first wall's two triangles, which share
    // the edge between vertices 6 and 5.
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin() + 6, mesh.triangles.begin() + 12),
              (std::vector<int>{4, 6, 5, 6, 7, 5}));
    // u in depth-sized tiles along the wall, continuing from edge to edge; v from front to back.
    const Vec2 uv[8] = {{-0.5f, 0}, {-0.5f, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(mesh.uv[4 + i], uv[i]) << i;
    EXPECT_EQ(mesh.uv[1], Vec2(0.1f, 0.0f)) << "front face: x / width, y / height";
}

TEST(ClippableTerrainTest, ClipBoxSelectsTheBlocksItReaches) {
    // The polygon covers the whole soil; only the box decides which blocks are cut.
    const ClipperLib::Path everything = PathOf({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    // Bounds are truncated to block indices: x from -0.5 to -0.1 becomes column 0, so a box just
    // left of the grid still cuts there, while -3 to -1.5 becomes -3 to -1 and reaches nothing. A
    // box larger than the grid is limited to columns and rows 0 to 9.
    struct Case {
        const char* name;
        Vec2 lower, upper;
        int x0, y0, x1, y1; // expected cut range; x0 > x1 for none
    } cases[] = {
        {"left of the grid, truncated toward zero", {-0.5f, 2.2f}, {-0.1f, 2.8f}, 0, 2, 0, 2},
        {"entirely below-left", {-3, -3}, {-1.5f, -1.5f}, 1, 0, 0, 0},
        {"beyond the top right", {10.5f, 10.5f}, {12, 12}, 1, 0, 0, 0},
        {"inside", {2.5f, 3.5f}, {4.2f, 3.7f}, 2, 3, 4, 3},
        {"whole soil", {-5, -5}, {50, 50}, 0, 0, 9, 9},
    };
    for (auto& c : cases) {
        // A new terrain for each case, since cuts would otherwise add up and blur which box
        // reached which block.
        TerrainWorld world;
        TestClip clip({c.lower, c.upper}, everything);
        world.terrain->ExecuteClip(clip);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                // A case with x0 greater than x1 makes this false for every block, so all of them
                // must still have soil.
                const bool cut = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                EXPECT_EQ(world.Block(x, y).Polygons().empty(), cut) << c.name << " block " << x << "," << y;
            }
    }
}

TEST(ClippableTerrainTest, ClipsThatCannotBeConvertedAreRefusedAndLeaveTheSoil) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ClipperLib::Path square = PathOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    ClipperLib::Path far = square;
    // One unit past Clipper's loRange, in a single vertex. The bounds passed with this polygon are
    // ordinary, so the refusal has to come from looking at the vertices themselves.
    far[2] = {ClipperLib::loRange + 1, 3 * S};
    struct Case {
        const char* name;
        TestClip clip;
    } cases[] = {
        {"bounds not a number", TestClip({{nan, 1}, {3, 3}}, square)},
        {"infinite bounds", TestClip({{1, 1}, {inf, 3}}, square)},
        {"bounds beyond the range", TestClip({{1, 1}, {3, 1e12f}}, square)},
        {"polygon beyond the range", TestClip({{1, 1}, {3, 3}}, far)},
    };
    for (auto& c : cases) {
        TerrainWorld world;
        // Must exist before the clip is executed in order to record its warning.
        LogCapture log;
        world.terrain->ExecuteClip(c.clip);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, ClippableTerrain::kRefusedClipWarning)) << c.name;
        // These blocks include the four that the square from (1, 1) to (3, 3) would have removed;
        // an area of exactly 1 means that nothing was cut.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                EXPECT_EQ(SoilArea(world.Block(x, y).Polygons()), 1.0) << c.name;
    }
}

TEST(ClippableTerrainTest, ClipThatRemovesAllSoilEmptiesTheBlockAndReturnsItsPieces) {
    TerrainWorld world;
    const std::size_t edgesBefore = world.edges.Pooled().Count();
    const std::size_t grassBefore = world.grass.Pooled().Count();
    // The bounds stop at 0.999, which truncates to index 0, so block (0, 0) alone is selected. The
    // polygon set next reaches 1, so that the whole cell is removed without leaving a thin rim.
    TestClip clip = TestClip::Box({-0.5f, -0.5f}, {0.999f, 0.999f});
    clip.vertices = PathOf({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    world.terrain->ExecuteClip(clip);
    const DestructibleBlock& corner = world.Block(0, 0);
    EXPECT_TRUE(corner.Polygons().empty());
    EXPECT_TRUE(corner.GetMesh()->vertices.empty());
    EXPECT_TRUE(corner.GetMesh()->triangles.empty());
    EXPECT_TRUE(corner.Colliders().empty());
    EXPECT_TRUE(corner.Bushes().empty());
    // Just the corner's own collider goes back to the pool: the neighbours' chains get longer but
    // remain one chain each.
    EXPECT_EQ(world.edges.Pooled().Count(), edgesBefore - 1);
    // The emptied cell lays bare the sides of the two blocks beside it: each border chain there
    // now runs on along the bare side (two more tufts each).
    EXPECT_EQ(world.Block(1, 0).Bushes().size(), 5u);
    EXPECT_EQ(world.Block(0, 1).Bushes().size(), 5u);
    // The corner gives up its 5 tufts and each of the two neighbours gains 2, a net change of -1.
    EXPECT_EQ(world.grass.Pooled().Count(), grassBefore - 5 + 2 + 2);
}

TEST(ClippableTerrainTest, UnchangedOutlinesKeepTheirCollidersAndMesh) {
    TerrainWorld world;
    // A hole in block (5, 0): its outer outline, and so its border chain, stays as it was.
    const DestructibleBlock& block = world.Block(5, 0);
    // Held as a pointer because identity is what counts here: a new collider with equal points
    // would not do.
    const engine::EdgeCollider2D* border = block.Colliders().at(0);
    const std::uint64_t version = block.GetMesh()->Version();
    TestClip outside = TestClip::Box({5.2f, 1.2f}, {5.4f, 1.4f}); // in range of block (5, 0)'s row above
    // Lowering the bounds to y = 0.2 makes the terrain visit block (5, 0), although the polygon
    // lies entirely in the row above. The block must notice that its outline is unchanged and
    // leave its mesh alone.
    outside.bounds = {{5.2f, 0.2f}, {5.4f, 1.4f}};
    world.terrain->ExecuteClip(outside);
    EXPECT_EQ(block.GetMesh()->Version(), version) << "the clip missed this block's soil";

    TestClip hole = TestClip::Circle({5.5f, 0.5f}, 0.2f);
    world.terrain->ExecuteClip(hole);
    EXPECT_NE(block.GetMesh()->Version(), version);
    // One collider for the border chain and one for the rim of the hole.
    ASSERT_EQ(block.Colliders().size(), 2u);
    // Searched for rather than read at index 0, so the test does not depend on the order in which
    // chains are stored after a cut.
    EXPECT_NE(std::find(block.Colliders().begin(), block.Colliders().end(), border), block.Colliders().end())
        << "the border chain kept its collider";
}

TEST(ClippableTerrainTest, ChainsContinueAcrossSeamsInTheirGhostVertices) {
    TerrainWorld world({.resolutionX = 10, .resolutionY = 3});
    // A tunnel through the middle row: every inner block's floor and ceiling end on seams.
    for (float x = 0.5f; x < 9.4f; x += 0.3f) {
        // Each capsule begins where the previous one ended, so the steps join into one continuous
        // tunnel, cut many times over, and not a row of separate holes.
        TestClip step = TestClip::Capsule({x, 1.5f}, {x + 0.3f, 1.5f}, 0.6f);
        world.terrain->ExecuteClip(step);
    }
    const int stitched = ExpectGhostsContinueAcrossSeams(world);
    // Two surfaces with two ends each in 8 inner blocks make 32. It is a lower bound, because the
    // helper may also match ends elsewhere on the terrain.
    EXPECT_GE(stitched, 2 * 2 * 8) << "floor and ceiling of the inner blocks, both ends";
}

TEST(ClippableTerrainTest, BlockCarvedIntoACombGrowsItsBuffersInsteadOfOverrunning) {
    TerrainWorld world({.resolutionX = 3, .resolutionY = 3});
    // A bar above the middle block with 400 thin teeth hanging down into it.
    constexpr int teeth = 400;
    // A pitch is 0.00225, or 225 fixed-point units. Half of it is tooth and half is the gap where
    // soil remains.
    const double pitch = 0.9 / teeth;
    ClipperLib::Path comb{Fixed(1.05, 2.5), Fixed(1.05, 1.9)};
    // Each tooth adds 4 points: down at its left edge, across the tip at 1.2, up to 1.9 and along
    // to the next tooth. With 400 teeth that makes 1600 points, the count the outline has to
    // exceed below.
    for (int i = 0; i < teeth; ++i) {
        const double left = 1.05 + i * pitch;
        comb.push_back(Fixed(left, 1.2));
        comb.push_back(Fixed(left + pitch / 2, 1.2));
        comb.push_back(Fixed(left + pitch / 2, 1.9));
        comb.push_back(Fixed(left + pitch, 1.9));
    }
    comb.push_back(Fixed(1.95, 2.5));
    std::reverse(comb.begin(), comb.end()); // counter-clockwise
    TestClip clip({{1.05f, 1.2f}, {1.95f, 2.5f}}, comb);
    world.terrain->ExecuteClip(clip);

    const DestructibleBlock& block = world.Block(1, 1);
    const engine::Mesh& mesh = *block.GetMesh();
    // The soil left between the teeth hangs together through the strip below 1.2, so the points
    // can be counted as one large outline.
    std::size_t outlinePoints = 0;
    for (auto& p : block.Polygons())
        outlinePoints += p.size();
    EXPECT_GT(outlinePoints, 1600u);
    EXPECT_GT(mesh.vertices.size(), 1000u);
    // An outline of n points has n - 2 triangles, so 3 * (n - 2) indices belong to the front face
    // and the rest to walls. At 6 indices per wall, more than 6000 means over 1000 wall segments.
    EXPECT_GT(mesh.triangles.size() - 3 * (outlinePoints - 2), 6000u) << "wall indices";
    // The shared capacity must have grown to at least what this one block needed.
    EXPECT_GE(DestructibleBlock::VertexCapacity(), mesh.vertices.size());
    EXPECT_TRUE(mesh.IsWellFormed());
    const double area = ReferenceArea(PathOf({{1, 1}, {2, 1}, {2, 2}, {1, 2}}), {comb});
    // Inside the block the bar takes 0.9 * 0.1 and the teeth together 0.45 wide by 0.7 long,
    // leaving 0.595. The tolerance is there because half a pitch is 112.5 units, which whole
    // coordinates cannot hold exactly.
    EXPECT_NEAR(area, 1.0 - 0.9 * 0.1 - 0.45 * 0.7, 0.002);
    // Both areas come from fixed-point outlines and can be compared closely; the mesh below holds
    // floats and is given a wider tolerance.
    EXPECT_NEAR(SoilArea(block.Polygons()), area, 1e-9);
    EXPECT_NEAR(FrontFaceArea(mesh), area, 1e-4) << "the front face covers the comb";
    EXPECT_FALSE(block.Colliders().empty());
}

} // namespace
