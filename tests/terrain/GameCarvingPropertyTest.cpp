// The soil carved as a player carves it: the game's grid (columns of 1.5-unit blocks at 1 %
// simplification), the carving tool's circles and capsules (radius 0.6, 10 segments, steps of 0.1
// and more), strokes that run along seams with the tool's edge a few hundredths from them, cross
// them and turn at block corners, and a level-start reset between rounds. After every clip each
// block under it draws exactly its soil, with no two triangles overlapping, and every face toward
// the air collides.
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "FrontFaceMeasure.h"
#include "TerrainChecks.h"
#include "TerrainWorld.h"

using engine::Vec2;

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 8;
constexpr float kBlock = 1.5f;
constexpr float kToolRadius = 0.6f;
constexpr int kRounds = 40;
constexpr int kStrokesPerRound = 12;

class Strokes {
public:
    explicit Strokes(unsigned seed) : _random(seed) {}

    // Where a stroke starts and the way it heads.
    void Start(Vec2& at, float& heading) {
        const float nearSeam = kToolRadius + Pick(-0.03f, 0.03f); // the tool's edge just off the seam
        const float side = Pick(0, 1) < 0.5f ? -1.0f : 1.0f;
        const float seamX = kBlock * float(Whole(1, kColumns - 1)),
                    seamY = kBlock * float(Whole(1, kRows - 1));
        switch (Whole(0, 3)) {
        case 0: // along a seam between columns
            at = {seamX + side * nearSeam, Pick(0, kRows * kBlock)};
            heading = Pick(0, 1) < 0.5f ? 90.0f : -90.0f;
            _wander = 1;
            break;
        case 1: // along a seam between rows
            at = {Pick(0, kColumns * kBlock), seamY + side * nearSeam};
            heading = Pick(0, 1) < 0.5f ? 0.0f : 180.0f;
            _wander = 1;
            break;
        case 2: // at a block corner
            at = {seamX + side * nearSeam,
                  seamY + (Pick(0, 1) < 0.5f ? -1 : 1) * (kToolRadius + Pick(-0.03f, 0.03f))};
            heading = Pick(-180, 180);
            _wander = 40;
            break;
        default: // anywhere
            at = {Pick(-0.5f, kColumns * kBlock + 0.5f), Pick(-0.5f, kRows * kBlock + 0.5f)};
            heading = Pick(-180, 180);
            _wander = 60;
            break;
        }
    }
    // The next point of the stroke: the tool's minimum step or a fast flick's.
    Vec2 Next(Vec2 at, float& heading) {
        heading += Pick(-_wander, _wander);
        const float step = Pick(0, 1) < 0.7f ? Pick(0.1f, 0.2f) : Pick(0.2f, 0.6f);
        const float radians = heading * 3.14159265f / 180;
        return at + Vec2{std::cos(radians), std::sin(radians)} * step;
    }
    int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    float Pick(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }

private:
    std::mt19937 _random;
    float _wander = 0;
};

BlockRange RangeOf(const ClipBounds& b) {
    return {int(std::floor(b.LowerPoint.x / kBlock)) - 1, int(std::floor(b.LowerPoint.y / kBlock)) - 1,
            int(std::floor(b.UpperPoint.x / kBlock)) + 1, int(std::floor(b.UpperPoint.y / kBlock)) + 1};
}

TEST(GameCarvingPropertyTest, EveryClipLeavesExactFacesAndCollidersOnEveryFaceTowardTheAir) {
    TerrainWorld world(
        {.resolutionX = kColumns, .resolutionY = kRows, .blockSize = kBlock, .epsilonPercent = 1});
    Strokes strokes(19);
    int clips = 0, faces = 0, failures = 0;
    for (int round = 0; round < kRounds && failures < 10; ++round) {
        world.terrain->ResetBlocks();
        for (int s = 0; s < kStrokesPerRound && failures < 10; ++s) {
            Vec2 at;
            float heading = 0;
            strokes.Start(at, heading);
            TestClip clip = TestClip::Circle(at, kToolRadius);
            const int steps = strokes.Whole(2, 10);
            for (int step = 0; step <= steps && failures < 10; ++step) {
                if (step > 0) {
                    const Vec2 next = strokes.Next(at, heading);
                    clip = TestClip::Capsule(at, next, kToolRadius);
                    at = next;
                }
                world.terrain->ExecuteClip(clip);
                ++clips;
                const BlockRange range = RangeOf(clip.bounds);
                const std::string where = "round " + std::to_string(round) + ", stroke " + std::to_string(s) +
                                          ", step " + std::to_string(step);
                const std::vector<BareFace> bare = FacesWithoutCollider(world, range, 0.05f, &faces);
                EXPECT_EQ(bare, std::vector<BareFace>{}) << where;
                bool failed = !bare.empty();
                for (int x = std::max(0, range.x0); x <= std::min(kColumns - 1, range.x1); ++x)
                    for (int y = std::max(0, range.y0); y <= std::min(kRows - 1, range.y1); ++y) {
                        const DestructibleBlock& block = world.Block(x, y);
                        const FrontFace face = MeasureFrontFace(*block.GetMesh(), false);
                        const double soil = NonZeroSoilArea(block.Polygons());
                        EXPECT_NEAR(face.area, soil, 1e-6) << where << ", block " << x << "," << y;
                        EXPECT_FALSE(face.overlap) << where << ", block " << x << "," << y;
                        failed = failed || std::abs(face.area - soil) > 1e-6 || face.overlap;
                    }
                if (failed)
                    ++failures;
            }
        }
    }
    EXPECT_GT(clips, 3000);
    EXPECT_GT(faces, 10000) << "faces toward the air checked";
}

} // namespace
