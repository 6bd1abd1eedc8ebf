// Particle effects: a burst in the start colour that runs out by itself, the same for the same
// seed, without allocating once its buffer has grown.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Plays a ParticleEffect on a node and follows its particles frame by frame until it stops. SetUp
// gives the fixture a burst of 12 with a lifetime shorter than the duration, and tests change
// these fields before Play where they need other values. Time moves through scene.Tick, or through
// Simulate where the effect alone should advance. Random numbers come from the global generator
// unless the effect has its own seed, so repeatable runs seed it right before Play.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneNode* node = scene.CreateNode("fx");
        node->SetPosition({3, 4, 0});
        effect = node->AddComponent<ParticleEffect>();
        effect->burstCount = 12;
        // Neither 0.25 nor 0.45 is a multiple of the 0.1 s frame, so float rounding cannot shift
        // the frame in which either one ends.
        effect->lifetime = 0.25f;
        effect->duration = 0.45f;
        effect->speed = 2.0f;
    }
    // Runs frames of 0.1 s until the effect stops, or at most `limit` frames; returns how many ran.
    int FramesUntilStopped(int limit) {
        int frames = 0;
        // The limit ends the loop even if the effect never stops, so the test fails on the count
        // and does not hang.
        while (effect->IsPlaying() && frames < limit) {
            scene.Tick(0.1f);
            ++frames;
        }
        return frames;
    }

    Scene scene;
    ParticleEffect* effect = nullptr;
};

} // namespace

TEST_F(ParticleEffectTest, PlayEmitsABurstInTheStartColourAtTheNode) {
    const Rgba red{1, 0, 0, 1};
    effect->SetStartColor(red);
    EXPECT_EQ(effect->StartColor(), red);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    ASSERT_EQ(effect->Particles().size(), 12u);
    for (const Particle& p : effect->Particles()) {
        EXPECT_EQ(p.color, red);
        // Particle positions are in scene space: they start at the node's position, not at zero.
        EXPECT_EQ(p.position, (Vec3{3, 4, 0}));
        EXPECT_LE(p.velocity.Magnitude(), 2.0f + 1e-5f);
    }
    scene.Tick(0.1f);
    EXPECT_NE(effect->Particles()[0].position, (Vec3{3, 4, 0})) << "particles fly";
}

TEST_F(ParticleEffectTest, RunsOutByItselfAfterParticlesAndDurationAreOver) {
    effect->Play();
    // Lifetime 0.25 s: the particles are gone after three frames, but the 0.45 s duration keeps
    // the effect playing until the fifth.
    for (int i = 0; i < 3; ++i)
        scene.Tick(0.1f);
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_TRUE(effect->IsPlaying());
    // Three frames make 0.3 s; the fourth reaches 0.4 and the fifth 0.5, past the duration of
    // 0.45.
    EXPECT_EQ(FramesUntilStopped(100), 2);

    // Long-lived particles hold it past the duration instead.
    effect->lifetime = 0.95f;
    effect->Play();
    // After nine frames 0.9 s have passed, less than the lifetime of 0.95, so the tenth frame ends
    // it.
    EXPECT_EQ(FramesUntilStopped(100), 10);
    EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, StopAndDeactivationEndItAtOnce) {
    effect->Play();
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->Particles().empty());

    effect->Play();
    effect->Node().SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, SameSeedGivesTheSameParticles) {
    Random::Seed(7);
    effect->Play();
    scene.Tick(0.1f);
    // This has to be a copy, as the second run overwrites the effect's own buffer.
    const std::vector<Particle> first = effect->Particles();
    // Stop drops the living particles; otherwise the second Play would add its burst to them and
    // the sizes would differ.
    effect->Stop();
    Random::Seed(7);
    effect->Play();
    scene.Tick(0.1f);
    ASSERT_EQ(effect->Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(effect->Particles()[i].position, first[i].position);
}

TEST_F(ParticleEffectTest, ReplayingAfterTheFirstRunAllocatesNothing) {
    effect->Play();
    effect->Play(); // a restart while playing: the buffer grows to two bursts once
    // Simulate is called directly, so whatever a scene tick allocates stays out of the picture.
    while (effect->IsPlaying())
        effect->Simulate(0.1f);

    const auto before = AllocationCounter::Count();
    for (int round = 0; round < 5; ++round) {
        effect->SetStartColor(Rgba{0, 0, 1, 1});
        effect->Play();
        effect->Simulate(0.05f);
        // The first burst is only 0.05 s old and still alive, so the buffer holds 24 particles
        // again, the same peak as in the warm-up.
        effect->Play();
        while (effect->IsPlaying())
            effect->Simulate(0.1f);
    }
    EXPECT_EQ(AllocationCounter::Count(), before);
}

TEST_F(ParticleEffectTest, CopyKeepsDesignerValuesButStartsIdle) {
    effect->SetStartColor(Rgba{0, 1, 0, 1});
    effect->Play();
    ParticleEffect* copy = scene.Instantiate(*effect);
    // The burst count and colour come along with the copy, but the running state and the particles
    // do not.
    EXPECT_EQ(copy->burstCount, 12);
    EXPECT_EQ(copy->StartColor(), (Rgba{0, 1, 0, 1}));
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_TRUE(copy->Particles().empty());
}

TEST(ParticleEffectOwnRandom, APaletteAndAnOwnSeedLeaveTheGlobalGeneratorAlone) {
    engine::Scene scene;
    auto* effect = scene.CreateNode("Confetti")->AddComponent<engine::ParticleEffect>();
    effect->burstCount = 6;
    effect->palette = {engine::Rgba{1, 0, 0, 1}, engine::Rgba{0, 0, 1, 1}};
    effect->ownSeed = 42;
    effect->launch = {0, 3, 0};
    engine::Random::Seed(5);
    const float expected = engine::Random::Value();
    // Seeding again rewinds the generator, so the next Value equals expected only if Play draws
    // nothing in between.
    engine::Random::Seed(5);
    effect->Play();
    EXPECT_EQ(engine::Random::Value(), expected) << "no number taken from the global generator";
    const auto& particles = effect->Particles();
    ASSERT_EQ(particles.size(), 6u);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_EQ(particles[i].color.r, i % 2 == 0 ? 1.0f : 0.0f) << "colours in turn";
        // The launch velocity is added to each particle's own random one, whose length is at most
        // speed, so y can fall below 3 by no more than that.
        EXPECT_GE(particles[i].velocity.y, 3.0f - effect->speed);
    }
}
