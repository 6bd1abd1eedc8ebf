#include "commons/shaker/Shaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "support/NoiseShakeReference.h"

using engine::Quat;
using engine::Vec3;
using Thornvale::Commons::Shaker::Shaker;
using Thornvale::Commons::Shaker::ShakerPreset;

namespace {

constexpr float kFrame = 0.02f;

std::shared_ptr<ShakerPreset> Preset(float stress, float exponent = 1, float recovery = 1) {
    auto p = std::make_shared<ShakerPreset>();
    p->_stress = stress;
    p->_traumaExponent = exponent;
    p->_recoverySpeed = recovery;
    return p;
}

// A shaker on a child node, created right after seeding the random generator so that two rigs
// made with the same seed draw the same noise.
struct Rig {
    engine::Scene scene;
    engine::SceneNode* node;
    Shaker* shaker;
    explicit Rig(unsigned seed = 1) {
        engine::Random::Seed(seed);
        node = scene.CreateNode("Rig")->CreateChild("Shaken");
        shaker = node->AddComponent<Shaker>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(kFrame);
    }
};

TEST(ShakerTest, TraumaAddsUpToOne) {
    Rig rig;
    auto preset = Preset(0.6f);
    rig.shaker->Shake(preset);
    EXPECT_FLOAT_EQ(rig.shaker->Trauma(), 0.6f);
    rig.shaker->Shake(preset);
    EXPECT_FLOAT_EQ(rig.shaker->Trauma(), 1.0f);
}

TEST(ShakerTest, ShakeIsTraumaToThePowerOfTheExponent) {
    Rig full;
    full.shaker->Shake(Preset(1));
    full.Frames(3);
    const Vec3 reference = full.node->LocalPosition();
    ASSERT_GT(reference.SqrMagnitude(), 1e-6f);
    struct Case {
        float stress, exponent, expectedScale;
    };
    for (Case c : {Case{0.5f, 2, 0.25f}, Case{0.5f, 1, 0.5f}, Case{0.25f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.stress << "^" << c.exponent);
        Rig rig;
        rig.shaker->Shake(Preset(c.stress, c.exponent));
        rig.Frames(3);
        const Vec3 p = rig.node->LocalPosition();
        EXPECT_NEAR(p.x, reference.x * c.expectedScale, 1e-5f);
        EXPECT_NEAR(p.y, reference.y * c.expectedScale, 1e-5f);
        EXPECT_NEAR(p.z, reference.z * c.expectedScale, 1e-5f);
    }
}

TEST(ShakerTest, TraumaHoldsWhileShakingAndFadesAfterStop) {
    Rig rig;
    rig.shaker->Shake(Preset(1));
    rig.Frames(500);
    EXPECT_EQ(rig.shaker->Trauma(), 1.0f);
    rig.shaker->Stop();
    rig.Frames(50); // one second at a recovery speed of 1
    EXPECT_NEAR(rig.shaker->Trauma(), 0.0f, 1e-5f);
    rig.Frames(1);
    EXPECT_NEAR(rig.node->LocalPosition().Magnitude(), 0.0f, 1e-4f);
}

TEST(ShakerTest, AtZeroTraumaTheObjectRestsEveryFrame) {
    Rig rig;
    rig.node->SetLocalPosition({3, 3, 3});
    rig.Frames(2);
    EXPECT_EQ(rig.node->LocalPosition(), (Vec3{3, 3, 3})); // no preset yet: untouched
    rig.shaker->Shake(Preset(0, 0)); // an exponent of 0 must not turn no trauma into full shake
    for (int i = 0; i < 20; ++i) {
        rig.Frames(1);
        ASSERT_EQ(rig.node->LocalPosition(), Vec3::Zero());
        ASSERT_EQ(rig.node->LocalRotation(), Quat::Identity());
    }
}

// Every frame the node takes the pose of the noise at that frame's game time: each of the six
// channels drives its own axis of movement or turn, and the pose travels over time.
TEST(ShakerTest, SixNoiseChannelsMoveAndTurnTheNodeAsTimeGoesOn) {
    engine::Random::Seed(5);
    const NoiseShakeReference reference{engine::Random::Value(), 3.0f, {1, 2, 3}, {10, 20, 30}};
    Rig rig(5); // draws the same seed
    auto preset = Preset(1);
    preset->_frequency = reference.frequency;
    preset->_maximumTranslationShake = reference.maxMove;
    preset->_maximumAngularShake = reference.maxTurn;
    rig.shaker->Shake(preset);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        rig.Frames(1);
        reference.ExpectPose(*rig.node, rig.scene.Time().time, 1.0f);
        const float turn = rig.node->LocalRotation().EulerAngles().z;
        lowest = std::min(lowest, turn > 180 ? turn - 360 : turn);
        highest = std::max(highest, turn > 180 ? turn - 360 : turn);
    }
    EXPECT_GT(highest - lowest, 5.0f) << "the turn about z moves over 1.2 s";
}

TEST(ShakerTest, ShakersWithTheSamePresetShakeDifferently) {
    engine::Scene scene;
    Shaker* a = scene.CreateNode("A")->AddComponent<Shaker>();
    Shaker* b = scene.CreateNode("B")->AddComponent<Shaker>();
    auto preset = Preset(1);
    a->Shake(preset);
    b->Shake(preset);
    scene.Tick(kFrame);
    scene.Tick(kFrame);
    EXPECT_NE(a->Node().LocalPosition(), b->Node().LocalPosition());
}

} // namespace
