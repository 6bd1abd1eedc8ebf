#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "feedback/ShakeableTransform.h"
#include "support/NoiseShakeReference.h"

#include <algorithm>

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
