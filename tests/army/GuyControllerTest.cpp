// Combat, knocks and targets of real soldiers on the real physics: contact time is what the
// physics reports, step by step.
#include <gtest/gtest.h>

#include "army/ArmyWorld.h"
#include "army/BloodSplatPool.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneNode.h"
#include "support/LogCapture.h"

using engine::Vec2;
using Faction = GuyController::Faction;

namespace {

// Pushes along `dir` with the template's force, without a target (so it knocks nobody).
GuyController* Pushing(GuyController* guy, Vec2 dir) {
    guy->_defaultDir = dir;
    guy->ResetGuy();
    return guy;
}

Vec2 ForceOf(const GuyController* guy) {
    return guy->GetComponent<engine::ConstantForce2D>()->Force();
}
Vec2 VelocityOf(const GuyController* guy) {
    return guy->GetComponent<engine::Body2D>()->Velocity();
}
bool InPlay(const GuyController* guy) {
    return guy->Node().ActiveSelf();
}

struct GuyControllerTest : ::testing::Test {
    ArmyWorld world;

    // A good guy below pushing up into a bad guy above pushing down: pressed together, no knocks.
    std::pair<GuyController*, GuyController*> PressedPair(float maxTime) {
        GuyController* good = Pushing(world.Good({0, 0}), {0, 1});
        GuyController* bad = Pushing(world.Bad({0, 0.39f}), {0, -1});
        good->_maxTimeInCombat = maxTime;
        bad->_maxTimeInCombat = maxTime;
        return {good, bad};
    }

    // The first number of contact steps whose summed time exceeds `limit`.
    int StepsToExceed(float limit, int enemies = 1) const {
        int steps = 1;
        while (world.CombatTimeAfter(steps, enemies) <= limit)
            ++steps;
        return steps;
    }
};

TEST_F(GuyControllerTest,
       EnemiesPressedTogetherGainOneStepPerStepAndBothDieOnTheFrameTheirTimeExceedsTheLimit) {
    auto [good, bad] = PressedPair(1.0f);
    const int deathFrame = StepsToExceed(1.0f);
    for (int frame = 1; frame < deathFrame; ++frame) {
        world.Frames();
        ASSERT_EQ(good->TimeInCombat(), world.CombatTimeAfter(frame)) << "frame " << frame;
        ASSERT_EQ(bad->TimeInCombat(), world.CombatTimeAfter(frame)) << "frame " << frame;
        ASSERT_TRUE(InPlay(good) && InPlay(bad)) << "frame " << frame;
    }
    world.Frames();
    EXPECT_FALSE(InPlay(good));
    EXPECT_FALSE(InPlay(bad));
    EXPECT_EQ(world.assets.goodGuys->Pooled().Count(), 0u);
    EXPECT_EQ(world.assets.badGuys->Pooled().Count(), 0u);
}

TEST_F(GuyControllerTest, ADeadGuyLeavesASplatInItsFactionColourWhereItFell) {
    auto [good, bad] = PressedPair(0.1f);
    world.Frames(StepsToExceed(0.1f));
    ASSERT_FALSE(InPlay(good) || InPlay(bad));
    // A guy back in its pool stays where it fell.
    const Vec2 goodAt = good->Node().Position().XY();
    const Vec2 badAt = bad->Node().Position().XY();

    const auto& splats = world.assets.bloodSplats->Pooled();
    ASSERT_EQ(splats.Count(), 2u);
    // The good guy's pool is walked first (created first), so its splat comes first.
    EXPECT_EQ(splats[0]->Node().Position(), (engine::Vec3{goodAt.x, goodAt.y, 0}));
    EXPECT_EQ(splats[0]->_bloodSprite->color, world.assets.bloodSplats->_goodGuyBloodColor);
    EXPECT_EQ(splats[1]->Node().Position(), (engine::Vec3{badAt.x, badAt.y, 0}));
    EXPECT_EQ(splats[1]->_bloodSprite->color, world.assets.bloodSplats->_badGuyBloodColor);
}

TEST_F(GuyControllerTest, TimeThatReachesTheLimitExactlyCountsAsDeadButLeavesPlayOnlyWhenItExceedsIt) {
    world.scene.Time().fixedDeltaTime = 1.0f / 64.0f; // sums exactly in binary
    auto [good, bad] = PressedPair(4.0f / 64.0f);
    world.Frames(4);
    EXPECT_EQ(bad->TimeInCombat(), bad->_maxTimeInCombat);
    EXPECT_TRUE(bad->IsDead());
    EXPECT_TRUE(InPlay(bad));
    world.Frames();
    EXPECT_FALSE(InPlay(bad));
    EXPECT_FALSE(InPlay(good));
}

// The good guy survives three steps of contact, the enemy four. The good guy dies in the fourth
// frame; the enemy has reached its limit exactly in that frame's step and then has nobody left to
// fight, so its time would never exceed the limit. It counts as dead, and it must leave play, or
// it would stand there for ever and hold up the win.
TEST_F(GuyControllerTest, AGuyExactlyAtItsLimitWhenItsFightEndsLeavesPlay) {
    world.scene.Time().fixedDeltaTime = 1.0f / 64.0f; // sums exactly in binary
    auto [good, bad] = PressedPair(4.0f / 64.0f);
    good->_maxTimeInCombat = 3.0f / 64.0f;
    world.Frames(4);
    ASSERT_FALSE(InPlay(good));
    EXPECT_EQ(bad->TimeInCombat(), bad->_maxTimeInCombat);
    EXPECT_TRUE(InPlay(bad)) << "still in contact in that step: it would exceed the limit at the next";
    world.Frames();
    EXPECT_EQ(bad->TimeInCombat(), bad->_maxTimeInCombat);
    EXPECT_FALSE(InPlay(bad));
    EXPECT_EQ(world.assets.badGuys->Pooled().Count(), 0u);
    EXPECT_EQ(world.assets.bloodSplats->Pooled().Count(), 2u);
}

// A guy handed out by one pool but naming another returns itself to the wrong pool, which refuses
// it. It leaves play all the same, with one splat and one warning.
TEST_F(GuyControllerTest, AGuyWhosePoolRefusesItsReturnDiesOnce) {
    LogCapture log;
    GuyController* bad = ArmyWorld::Still(world.Bad({0, 0}));
    bad->_pool = world.assets.goodGuys.get();
    bad->_maxTimeInCombat = 0.0f;
    world.Frames(10);
    EXPECT_FALSE(InPlay(bad));
    EXPECT_EQ(world.assets.bloodSplats->Pooled().Count(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Returned object wasn't generated by this pool."));
}

TEST_F(GuyControllerTest, AGuyTouchingTwoEnemiesLosesHealthTwiceAsFast) {
    GuyController* good = ArmyWorld::Still(world.Good({0, 0}));
    GuyController* above = Pushing(world.Bad({0, 0.39f}), {0, -1});
    GuyController* below = Pushing(world.Bad({0, -0.39f}), {0, 1});
    const float limit = good->_maxTimeInCombat;
    const int deathFrame = StepsToExceed(limit, 2);
    ASSERT_LT(deathFrame * 2, StepsToExceed(limit, 1) + 2);

    world.Frames(deathFrame - 1);
    EXPECT_EQ(good->TimeInCombat(), world.CombatTimeAfter(deathFrame - 1, 2));
    EXPECT_EQ(above->TimeInCombat(), world.CombatTimeAfter(deathFrame - 1));
    EXPECT_TRUE(InPlay(good));
    world.Frames();
    EXPECT_FALSE(InPlay(good));
    EXPECT_TRUE(InPlay(above) && InPlay(below));
}

TEST_F(GuyControllerTest, FriendsGainNoCombatTime) {
    GuyController* lower = Pushing(world.Good({0, 0}), {0, 1});
    GuyController* upper = Pushing(world.Good({0, 0.39f}), {0, -1});
    world.Frames(100);
    EXPECT_EQ(lower->TimeInCombat(), 0.0f);
    EXPECT_EQ(upper->TimeInCombat(), 0.0f);
    EXPECT_TRUE(InPlay(lower) && InPlay(upper));
}

// A guy with a target that starts touching a friend knocks it away from itself with an impulse
// of 1.25 (mass 1: 1.25 units per second); without a target it knocks nothing.
TEST_F(GuyControllerTest, OnlyAGuyWithATargetKnocksWhatItBumpsInto) {
    for (bool hasTarget : {true, false}) {
        SCOPED_TRACE(hasTarget ? "with target" : "without target");
        ArmyWorld w;
        GuyController* farEnemy = ArmyWorld::Still(w.Bad({10, 0}));
        GuyController* knocker = ArmyWorld::Still(w.Good({0, 0}));
        GuyController* friendGuy = ArmyWorld::Still(w.Good({0.1f, 0.38f}));
        if (hasTarget)
            knocker->SetTarget(farEnemy);
        w.Frames();
        const Vec2 expected =
            hasTarget ? Vec2{0.1f, 0.38f}.Normalized() * GuyController::ExplosionForce() : Vec2{};
        EXPECT_NEAR(VelocityOf(friendGuy).x, expected.x, 0.02f);
        EXPECT_NEAR(VelocityOf(friendGuy).y, expected.y, 0.02f);
        EXPECT_NEAR(VelocityOf(knocker).Magnitude(), 0.0f, 0.02f) << "the friend knocks nobody back";
        EXPECT_EQ(friendGuy->TimeInCombat(), 0.0f);
    }
}

TEST_F(GuyControllerTest, AGuyDropsItsTargetOnTheFrameTheTargetCountsAsDeadAndSteersByDefaultAgain) {
    auto [good, bad] = PressedPair(1.0f);
    good->_maxTimeInCombat = 2.0f;
    world.Frames(3);
    // Already touching: giving the target now starts no new contact, so nothing is knocked.
    good->SetTarget(bad);
    for (int frame = 0; frame < 200 && good->HasTarget(); ++frame) {
        world.Frames();
        ASSERT_EQ(good->HasTarget(), !bad->IsDead());
    }
    EXPECT_FALSE(good->HasTarget());
    EXPECT_EQ(ForceOf(good), (Vec2{0, 1} * good->_maxSpeed));
    EXPECT_TRUE(InPlay(good));
}

TEST_F(GuyControllerTest, ChasingSteersStraightTowardTheTarget) {
    GuyController* good = world.Good({0, 0});
    GuyController* bad = ArmyWorld::Still(world.Bad({3, 4}));
    ArmyWorld::Chasing(good, bad);
    world.Frames();
    const Vec2 toTarget = (bad->Node().Position() - good->Node().Position()).XY().Normalized();
    EXPECT_NEAR(ForceOf(good).x, toTarget.x * good->_maxSpeed, 1e-4f);
    EXPECT_NEAR(ForceOf(good).y, toTarget.y * good->_maxSpeed, 1e-4f);
}

TEST_F(GuyControllerTest, AGuyHandedOutAgainAfterDyingStartsAfresh) {
    auto [good, bad] = PressedPair(0.1f);
    world.Frames(StepsToExceed(0.1f));
    ASSERT_FALSE(InPlay(good));
    good->SetTarget(bad); // stale state left on the guy while it waits in the pool

    GuyController* again = world.Good({5, 5});
    EXPECT_EQ(again, good);
    EXPECT_TRUE(InPlay(again));
    EXPECT_FALSE(again->HasTarget());
    EXPECT_EQ(again->TimeInCombat(), 0.0f);
    EXPECT_EQ(ForceOf(again), (Vec2{0, 1} * again->_maxSpeed));
}

TEST_F(GuyControllerTest, AZeroDefaultDirectionPushesWithNoForce) {
    GuyController* bad = world.Bad({0, 0}); // enemies wait in their rows
    world.Frames(10);
    EXPECT_EQ(ForceOf(bad), (Vec2{0, 0}));
    EXPECT_EQ(VelocityOf(bad), (Vec2{0, 0}));
}

} // namespace
