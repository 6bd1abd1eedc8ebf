#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "feedback/CameraShaker.h"
#include "feedback/ShakeableTransform.h"
#include "level/LevelManager.h"
#include "support/GameWorld.h"
#include "support/NoiseShakeReference.h"
#include "terrain/RuntimeCircleClipper.h"

#include <algorithm>
#include <vector>

using namespace engine;

TEST(ShakeableTransform, TraumaCapsAtOneDecaysLinearlyAndBoundsTheOffset) {
    Scene scene;
    auto* shaker = scene.CreateNode("rig")->CreateChild("shake")->AddComponent<ShakeableTransform>();
    shaker->InduceStress(0.7f);
    shaker->InduceStress(0.7f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 1.0f);
    shaker->InduceStress(-5.0f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 0.0f);

    shaker->InduceStress(0.5f);
    for (int i = 0; i < 30; ++i) {
        scene.Tick(0.01f);
        Vec3 p = shaker->Node().LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
    }
    EXPECT_NEAR(shaker->Trauma(), 0.2f, 1e-4f);
    for (int i = 0; i < 21; ++i)
        scene.Tick(0.01f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 0.0f);
    scene.Tick(0.01f); // with no trauma the node rests at the parent's origin
    EXPECT_EQ(shaker->Node().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(Quat::Angle(shaker->Node().LocalRotation(), Quat::Identity()), 0.0f, 1e-3f);
}

TEST(ShakeableTransform, EachShakerDrawsItsOwnSeed) {
    Random::Seed(3);
    Scene scene;
    auto* a = scene.CreateNode("a")->AddComponent<ShakeableTransform>();
    auto* b = scene.CreateNode("b")->AddComponent<ShakeableTransform>();
    EXPECT_NE(a->Seed(), b->Seed());
    a->InduceStress(1);
    b->InduceStress(1);
    scene.Tick(0.05f);
    EXPECT_NE(a->Node().LocalPosition(), b->Node().LocalPosition());
}

// Every frame the node takes the pose of the noise at that frame's game time: each of the six
// channels drives its own axis of movement or turn, and the pose travels over time.
TEST(ShakeableTransform, SixNoiseChannelsMoveAndTurnTheNodeAsTimeGoesOn) {
    Random::Seed(9);
    const NoiseShakeReference reference{Random::Value(), 3.0f, {1, 2, 3}, {10, 20, 30}};
    Random::Seed(9);
    Scene scene;
    auto* shaker = scene.CreateNode("rig")->CreateChild("shake")->AddComponent<ShakeableTransform>();
    ASSERT_EQ(shaker->Seed(), reference.seed);
    shaker->frequency = reference.frequency;
    shaker->maximumTranslationShake = reference.maxMove;
    shaker->maximumAngularShake = reference.maxTurn;
    shaker->recoverySpeed = 0.0f; // full shake throughout
    shaker->InduceStress(1.0f);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        scene.Tick(0.02f);
        reference.ExpectPose(shaker->Node(), scene.Time().time, 1.0f);
        const float turn = shaker->Node().LocalRotation().EulerAngles().x;
        lowest = std::min(lowest, turn > 180 ? turn - 360 : turn);
        highest = std::max(highest, turn > 180 ? turn - 360 : turn);
    }
    EXPECT_GT(highest - lowest, 2.0f) << "the turn about x moves over 1.2 s";
}

// In the game a conquest's shake must not move the soil under a carving finger: every cut made
// at one pixel lands on one point of the soil, the point the player saw under it when the finger
// went down mid-shake; once the finger lifts the view shakes again.
TEST(ShakeableTransformInTheGame, AFingerDownHoldsTheShakenViewSoEveryCutLandsWhereItWasDrawn) {
    GameWorld world;
    world.Frames(1);
    while (!world.content->levelManager->LevelComplete())
        world.Frames(1);
    GameContent& c = *world.content;
    ASSERT_TRUE(c.clipper->Enabled());
    std::vector<Vec3> cuts;
    c.clipper->OnGrassCutted.Add(&cuts, [&cuts](Vec3 point) { cuts.push_back(point); });

    c.cameraShaker->Shake();
    world.Frames(5);
    SceneNode& view = c.camera->Node();
    const Vec3 seen = view.Position();
    ASSERT_NE(view.LocalPosition(), (Vec3{0, 0, 0})) << "the view is shaken when the finger goes down";
    const Vec2 size = c.camera->PixelSize();
    const Vec2 pixel{size.x * 0.5f, size.y * 0.4f};
    const Vec2 aside = pixel + Vec2{size.x * 0.1f, 0};
    Input& input = world.scene->GetInput();
    input.SetTouch({0, TouchPhase::Began, pixel});
    world.Frames(1);
    for (int i = 0; i < 20; ++i) {
        input.ClearTouches();
        input.SetTouch({0, TouchPhase::Moved, i % 2 ? pixel : aside});
        world.Frames(1);
        ASSERT_EQ(view.Position(), seen) << "frame " << i << " of the finger down";
    }
    ASSERT_GE(cuts.size(), 20u);
    for (std::size_t i = 0; i < cuts.size(); i += 2)
        EXPECT_NEAR((cuts[i] - cuts[0]).Magnitude(), 0.0f, 1e-4f) << "cut " << i << " at the first pixel";

    input.ClearTouches();
    input.SetTouch({0, TouchPhase::Ended, pixel});
    world.Frames(1);
    input.ClearTouches();
    c.cameraShaker->Shake();
    world.Frames(2);
    const Vec3 shaken = view.LocalPosition();
    world.Frames(1);
    EXPECT_NE(view.LocalPosition(), shaken) << "with the finger up the view shakes again";
}
