#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "TerrainWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "support/LogCapture.h"
#include "terrain/GrassCuttedEffect.h"
#include "terrain/RuntimeCircleClipper.h"
#include "terrain/VectorExtensions.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

class RuntimeCircleClipperTest : public ::testing::Test {
protected:
    explicit RuntimeCircleClipperTest(Vec3 cameraPosition = {15, 25, -10})
        : world({.position = {10, 20, 0}}) {
        camera = world.scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        camera->Node().SetPosition(cameraPosition);
        auto tree = std::make_unique<engine::SceneNode>("Tool");
        tool = tree->AddComponent<RuntimeCircleClipper>();
        tool->terrain = world.terrain;
        world.scene.Adopt(std::move(tree));
        // Raised just before the clip: the bounds are those the terrain is about to read.
        tool->OnGrassCutted.Add(this, [this](Vec3 p) {
            cuts.push_back(p);
            bounds = tool->GetBounds();
        });
    }

    // The pixel that shows terrain point `p` on the projection plane.
    Vec2 PixelOf(Vec2 terrainPoint) const {
        const Vec2 origin = world.terrain->GetPosition();
        const Vec3 pixel =
            camera->WorldToScreenPoint({terrainPoint.x + origin.x, terrainPoint.y + origin.y, -0.5f});
        return {pixel.x, pixel.y};
    }
    // Puts the first finger on the pixel that shows terrain point `p` on the projection plane.
    void Touch(TouchPhase phase, Vec2 terrainPoint, std::vector<engine::Touch> more = {}) {
        std::vector<engine::Touch> touches{{0, phase, PixelOf(terrainPoint)}};
        touches.insert(touches.end(), more.begin(), more.end());
        Fingers(touches);
    }
    void Fingers(const std::vector<engine::Touch>& touches) {
        world.scene.GetInput().SetTouches(touches);
        world.scene.Tick(1.0f / 60.0f);
    }
    std::vector<Vec2> Corners() const {
        std::vector<Vec2> out;
        for (auto& p : tool->GetVertices())
            out.push_back(VectorExtensions::ToVector2(p));
        return out;
    }
    double Soil() const {
        double area = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                area += SoilArea(world.Block(x, y).Polygons());
        return area;
    }

    TerrainWorld world;
    engine::Camera* camera = nullptr;
    RuntimeCircleClipper* tool = nullptr;
    std::vector<Vec3> cuts;
    ClipBounds bounds;
};

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(RuntimeCircleClipperTest, FingerDownCutsACircleAndReportsThePointOnThePlane) {
    Touch(TouchPhase::Began, {2, 3});
    const auto corners = Corners();
    ASSERT_EQ(corners.size(), 10u);
    ExpectNear(corners[0], {2, 2.4f});
    ExpectNear(bounds.LowerPoint, {1.4f, 2.4f});
    ExpectNear(bounds.UpperPoint, {2.6f, 3.6f});
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NEAR(cuts[0].x, 12, 1e-4);
    EXPECT_NEAR(cuts[0].y, 23, 1e-4);
    EXPECT_FLOAT_EQ(cuts[0].z, -0.5f);
    EXPECT_LT(Soil(), 100.0 - 1.0) << "the hole was cut";
}

TEST_F(RuntimeCircleClipperTest, MovingFingerCutsCapsulesOnlyPastTheMoveDistance) {
    Touch(TouchPhase::Began, {2, 3});
    const double afterDown = Soil();
    Touch(TouchPhase::Moved, {2, 3.05f});
    EXPECT_EQ(cuts.size(), 1u) << "not far enough: no event";
    EXPECT_EQ(Soil(), afterDown) << "and no clip";
    Touch(TouchPhase::Moved, {2, 3.2f});
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(Corners().size(), 12u);
    ExpectNear(bounds.LowerPoint, {1.4f, 2.4f}); // from (2, 3), the last clip point
    ExpectNear(bounds.UpperPoint, {2.6f, 3.8f});
}

TEST_F(RuntimeCircleClipperTest, CapsuleArcsRunAroundTheBackOfTheStartAndTheFrontOfTheEnd) {
    Touch(TouchPhase::Began, {2, 3});
    Touch(TouchPhase::Moved, {3, 3});
    const auto corners = Corners();
    ASSERT_EQ(corners.size(), 12u);
    const float first[6] = {270, 234, 198, 162, 126, 90}, second[6] = {90, 54, 18, -18, -54, -90};
    for (int i = 0; i < 6; ++i) {
        const float a = first[i] * 0.017453292f, b = second[i] * 0.017453292f;
        ExpectNear(corners[i], {2 + 0.6f * std::cos(a), 3 + 0.6f * std::sin(a)}, 2e-4f);
        ExpectNear(corners[6 + i], {3 + 0.6f * std::cos(b), 3 + 0.6f * std::sin(b)}, 2e-4f);
    }
    ExpectNear(bounds.LowerPoint, {1.4f, 2.4f});
    ExpectNear(bounds.UpperPoint, {3.6f, 3.6f});
}

TEST_F(RuntimeCircleClipperTest, OddSegmentCountSplitsTheCornersUnevenly) {
    tool->segmentCount = 7;
    Touch(TouchPhase::Began, {2, 3});
    EXPECT_EQ(Corners().size(), 7u);
    Touch(TouchPhase::Moved, {3, 3});
    const auto corners = Corners();
    ASSERT_EQ(corners.size(), 9u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((corners[i] - Vec2{2, 3}).Magnitude(), 0.6f, 1e-4f) << i;
    for (int i = 4; i < 9; ++i)
        EXPECT_NEAR((corners[i] - Vec2{3, 3}).Magnitude(), 0.6f, 1e-4f) << i;
}

TEST_F(RuntimeCircleClipperTest, OnlyFingerDownAndMovesOfTheFirstTouchCarve) {
    Touch(TouchPhase::Began, {2, 3});
    const double afterDown = Soil();
    for (TouchPhase phase : {TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
        Touch(phase, {6, 6}, {{1, TouchPhase::Began, {100, 100}}});
    EXPECT_EQ(cuts.size(), 1u);
    EXPECT_EQ(Soil(), afterDown);
    tool->SetEnabled(false);
    Touch(TouchPhase::Began, {6, 6});
    EXPECT_EQ(cuts.size(), 1u) << "a disabled tool does nothing";
}

// Finger A strokes, finger B goes down beside it, A lifts: B is now the only touch (index 0), and
// reading it as A would carve a tunnel from A's last point across to B. B is ignored for its whole
// life; a finger that begins once no finger is followed carves again.
TEST_F(RuntimeCircleClipperTest, ASecondFingerNeverCarvesEvenWhenTheFirstLiftsBeforeIt) {
    Touch(TouchPhase::Began, {2, 3});
    Fingers({{0, TouchPhase::Moved, PixelOf({2, 3.5f})}, {1, TouchPhase::Began, PixelOf({7, 7})}});
    ASSERT_EQ(cuts.size(), 2u);
    const double afterA = Soil();
    Fingers({{0, TouchPhase::Ended, PixelOf({2, 3.5f})}, {1, TouchPhase::Moved, PixelOf({7, 7.5f})}});
    Fingers({{1, TouchPhase::Moved, PixelOf({7, 8})}});
    Fingers({{1, TouchPhase::Ended, PixelOf({7, 8})}});
    EXPECT_EQ(cuts.size(), 2u) << "finger B carved";
    EXPECT_EQ(Soil(), afterA);

    Fingers({{2, TouchPhase::Began, PixelOf({5, 5})}});
    ASSERT_EQ(cuts.size(), 3u);
    ExpectNear(bounds.LowerPoint, {4.4f, 4.4f}); // a circle at the new finger, not a capsule
    ExpectNear(bounds.UpperPoint, {5.6f, 5.6f});
}

class FarAwayCameraTest : public RuntimeCircleClipperTest {
protected:
    FarAwayCameraTest() : RuntimeCircleClipperTest({1e6f, 0, -10}) {}
};

TEST_F(FarAwayCameraTest, TouchBeyondTheFixedPointRangeIsRefused) {
    LogCapture log;
    const double before = Soil();
    Touch(TouchPhase::Began, {1e6f - 10, -20});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, RuntimeCircleClipper::kRefusedTouchWarning));
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(Soil(), before);
}

TEST_F(RuntimeCircleClipperTest, FirstClipAfterEnablingWithAFingerDownIsACircleAtTheFinger) {
    // Stale points the tool used to start a capsule from: the terrain origin (no clip yet), the
    // last clip of an earlier stroke, and a finger lifted and moved again without a new press.
    struct Case {
        const char* name;
        bool earlierStroke;
        bool disable;
        TouchPhase gap; // what the tool sees between the strokes
    } cases[] = {
        {"enabled with no clip before", false, true, TouchPhase::Began},
        {"enabled after an earlier stroke", true, true, TouchPhase::Began},
        {"moves after a lift", true, false, TouchPhase::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.terrain->ResetBlocks();
        tool->SetEnabled(true);
        if (c.earlierStroke)
            Touch(TouchPhase::Began, {2, 3});
        if (c.disable)
            tool->SetEnabled(false);
        Touch(c.gap, {6, 6}); // the finger goes down (or up) while the tool does not clip
        tool->SetEnabled(true);
        cuts.clear();
        const double before = Soil();
        Touch(TouchPhase::Moved, {6, 6.05f});
        ASSERT_EQ(cuts.size(), 1u) << "a new stroke clips at once, however short the move";
        EXPECT_EQ(Corners().size(), 10u) << "a circle, not a capsule";
        ExpectNear(bounds.LowerPoint, {5.4f, 5.45f});
        ExpectNear(bounds.UpperPoint, {6.6f, 6.65f});
        const double decagon = 0.5 * 10 * 0.6 * 0.6 * std::sin(2 * std::numbers::pi / 10);
        EXPECT_NEAR(before - Soil(), decagon, 1e-3) << "only the circle was carved";
        Touch(TouchPhase::Moved, {6, 6.5f});
        EXPECT_EQ(Corners().size(), 12u) << "the stroke goes on with capsules";
        ExpectNear(bounds.LowerPoint, {5.4f, 5.45f});
    }
}

TEST_F(RuntimeCircleClipperTest, CornerCountIsBounded) {
    tool->segmentCount = 100000;
    Touch(TouchPhase::Began, {2, 3});
    EXPECT_EQ(Corners().size(), std::size_t(RuntimeCircleClipper::kMaxSegmentCount));
    Touch(TouchPhase::Moved, {3, 3});
    EXPECT_EQ(Corners().size(), std::size_t(RuntimeCircleClipper::kMaxSegmentCount + 2));
    EXPECT_EQ(cuts.size(), 2u);
}

TEST_F(RuntimeCircleClipperTest, CirclesOfFewerThanThreeCornersRaiseNoEvent) {
    for (int segments : {0, 1, 2}) {
        tool->segmentCount = segments;
        Touch(TouchPhase::Began, {2, 3});
    }
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(Soil(), 100.0);
    Touch(TouchPhase::Moved, {3, 3});
    EXPECT_EQ(Corners().size(), 4u) << "the stroke started at the finger-down: a capsule of two arcs' ends";
    EXPECT_EQ(cuts.size(), 1u);
}

// A camera between the projection plane and the soil, looking into the soil: no ray meets the
// plane in front of it. The terrain is moved so that the world origin lies inside its soil.
class CameraBehindThePlaneTest : public RuntimeCircleClipperTest {
protected:
    CameraBehindThePlaneTest() : RuntimeCircleClipperTest({15, 25, -0.2f}) {
        world.terrain->Node().SetPosition({-5, -5, 0});
    }
};

TEST_F(CameraBehindThePlaneTest, TouchWhoseRayMissesThePlaneIsRefused) {
    LogCapture log;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved}) {
        world.scene.GetInput().SetTouches({{0, phase, {320, 240}}});
        world.scene.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, RuntimeCircleClipper::kRefusedTouchWarning));
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(Soil(), 100.0) << "nothing carved at the world origin";
}

// The finger near the edge of the fixed-point range: its point fits, the tool's circle does not.
class NearTheRangeLimitTest : public RuntimeCircleClipperTest {
protected:
    NearTheRangeLimitTest() : RuntimeCircleClipperTest({9980, 20, -10}) {
        world.terrain->Node().SetPosition({-10, 20, 0});
    }
};

TEST_F(NearTheRangeLimitTest, ClipThatIsRefusedRaisesNoEvent) {
    LogCapture log;
    Touch(TouchPhase::Began, {VectorExtensions::MaxCoordinate - 0.2f, 0});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, ClippableTerrain::kRefusedClipWarning));
    EXPECT_TRUE(cuts.empty());
}

class GrassCuttedEffectTest : public RuntimeCircleClipperTest {
protected:
    GrassCuttedEffectTest() {
        auto tree = std::make_unique<engine::SceneNode>("GrassBurst");
        tree->SetPosition({-50, -50, 0});
        burst = tree->AddComponent<engine::ParticleEffect>();
        effect = tree->AddComponent<GrassCuttedEffect>();
        effect->_grassCutter = tool;
        effect->_circleCastRadius = 0.3f;
        effect->_grassRadius = 0.1f;
        world.scene.Adopt(std::move(tree));
    }

    // A tuft of block (x, y), in terrain coordinates.
    Vec2 Tuft(int x, int y) const {
        const auto& bushes = world.Block(x, y).Bushes();
        EXPECT_FALSE(bushes.empty());
        return bushes.empty() ? Vec2{} : bushes.front()->Position().XY() - world.terrain->GetPosition();
    }

    engine::ParticleEffect* burst = nullptr;
    GrassCuttedEffect* effect = nullptr;
};

TEST_F(GrassCuttedEffectTest, BurstsOnlyWhereGrassLies) {
    // A collider that is not grass, right at the first cut.
    engine::SceneNode* stone = world.scene.CreateNode("Stone");
    stone->SetPosition({16, 26, 0});
    stone->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    // The soil is whole: grass grows along its outer border only.
    const Vec2 bottom = Tuft(2, 0), tuft = Tuft(2, 9);
    Touch(TouchPhase::Began, {6, 6});
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(effect->Node().Position(), Vec3(-50, -50, 0));
    Touch(TouchPhase::Began, bottom + Vec2{0, 0.45f}); // just beyond cast and tuft radius together
    EXPECT_FALSE(burst->IsPlaying());
    Touch(TouchPhase::Began, tuft - Vec2{0, 0.35f});
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_NEAR(effect->Node().Position().x, tuft.x + 10, 1e-4);
    EXPECT_FLOAT_EQ(effect->Node().Position().z, -0.5f);
}

TEST_F(GrassCuttedEffectTest, ListensOnceHoweverOftenEnabledAndNotWhileDisabled) {
    const std::size_t handlers = tool->OnGrassCutted.HandlerCount();
    effect->SetEnabled(false);
    EXPECT_EQ(tool->OnGrassCutted.HandlerCount(), handlers - 1);
    effect->SetEnabled(true);
    effect->SetEnabled(true);
    EXPECT_EQ(tool->OnGrassCutted.HandlerCount(), handlers);
}

} // namespace
