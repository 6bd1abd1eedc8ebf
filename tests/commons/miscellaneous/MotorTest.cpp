/*
 * Drives a motor through scene ticks and checks how far, in which direction and in which tick its
 * node moves. Make attaches and configures the motor and runs one start-up tick; a test then gives
 * a command with Move or Stop, and StepDistance measures the next tick. Commands persist across
 * ticks, so a single Move keeps the node going until Stop.
 */
#include "commons/miscellaneous/Motor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body3D.h"
#include "engine/scene/Scene.h"

using engine::Quat;
using engine::Vec3;
using Thornvale::Commons::Miscellaneous::Motor;

namespace {

constexpr float kFrame = 0.02f; // one frame, also one physics step

struct MotorFixture : ::testing::Test {
    engine::Scene scene;
    engine::SceneNode* node = scene.CreateNode("Moving");
    Motor* motor = nullptr;

    // The body goes on before the motor, so it is present when the motor starts. Each call adds
    // another Motor to the one node, so tests that loop disable the current one at the end of a
    // pass; otherwise both would push the node.
    Motor& Make(float speed, float toSpeed = 0, float toStop = 0, bool withBody = false) {
        if (withBody)
            node->AddComponent<engine::Body3D>();
        motor = node->AddComponent<Motor>();
        motor->SetSpeed(speed);
        motor->SetSecondsToSpeed(toSpeed);
        motor->SetSecondsToStop(toStop);
        scene.Tick(kFrame); // start-up
        return *motor;
    }
    // Distance moved in one more frame.
    float StepDistance() {
        const Vec3 before = node->Position();
        scene.Tick(kFrame);
        return Vec3::Distance(before, node->Position());
    }
};

TEST_F(MotorFixture, ZeroRampTimesReachTopSpeedAndRestInOneTick) {
    Make(5);
    motor->Move({0, 1, 0});
    EXPECT_NEAR(StepDistance(), 5 * kFrame, 1e-5f);
    motor->Stop();
    EXPECT_EQ(StepDistance(), 0.0f);
}

TEST_F(MotorFixture, DefaultValuesNeverMoveNorProduceNaN) {
    // Top speed and both ramp times are 0, so a rate taken as speed over time would be 0 / 0.
    Make(0);
    motor->Move({1, 0, 0});
    scene.Tick(kFrame);
    EXPECT_EQ(node->Position(), Vec3::Zero());
}

TEST_F(MotorFixture, SpeedRampsLinearlyBothWays) {
    Make(2, 1, 0.5f); // +2 per second up, -4 per second down
    motor->Move({1, 0, 0});
    for (int i = 0; i < 24; ++i)
        scene.Tick(kFrame); // 0.48 s: speed 0.96
    // The 25th tick raises the speed before moving, so it covers 1.0 * 0.02. The first tick after
    // Stop has already lost 4 * 0.02, leaving 0.92; from there 12 ticks reach rest, well within
    // the 30.
    EXPECT_NEAR(StepDistance(), 1.0f * kFrame, 1e-4f);
    motor->Stop();
    EXPECT_NEAR(StepDistance(), 0.92f * kFrame, 1e-4f);
    for (int i = 0; i < 30; ++i)
        scene.Tick(kFrame);
    EXPECT_EQ(StepDistance(), 0.0f);
}

TEST_F(MotorFixture, DirectionLengthDoesNotMatterAndFrozenAxesStay) {
    struct Case {
        float length;
        bool freezeY;
        float expectedDistance;
    };
    // A unit diagonal has 1/√3 on each axis. Dropping y leaves a length of √(2/3), about 0.816,
    // and the expected 0.049 per tick means the rest is not scaled back up to full speed.
    const float diagonalWithoutY = 3 * kFrame * std::sqrt(2.0f / 3.0f);
    // Lengths whose squares underflow (1e-6 and less) or overflow (3e20 and more) a float too.
    const Case cases[] = {{0.01f, false, 3 * kFrame},    {1, false, 3 * kFrame},
                          {100, false, 3 * kFrame},      {1e-6f, false, 3 * kFrame},
                          {1e-30f, false, 3 * kFrame},   {3e20f, false, 3 * kFrame},
                          {1e30f, false, 3 * kFrame},    {0.01f, true, diagonalWithoutY},
                          {100, true, diagonalWithoutY}, {1e-6f, true, diagonalWithoutY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.freezeY ? " frozen y" : ""));
        node->SetPosition({0, 0, 0});
        Make(3);
        motor->_freezePositionY = c.freezeY;
        motor->Move(Vec3{1, 1, 1}.Normalized() * c.length);
        EXPECT_NEAR(StepDistance(), c.expectedDistance, 1e-5f);
        EXPECT_EQ(node->Position().y == 0.0f, c.freezeY);
        EXPECT_NEAR(node->Position().x, node->Position().z, 1e-6f);
        motor->SetEnabled(false);
    }
}

TEST_F(MotorFixture, TurningTowardsTheHeading) {
    struct Case {
        float maxDegrees;
        bool alongForward;
        float expectedAngle; // degrees turned after one tick
        Vec3 expectedDir;
    };
    // The limit is per tick and the heading is 90 degrees away: 30 gets a third of the way, while
    // 180 stops at 90 rather than overshooting.
    const Case cases[] = {
        {0, true, 0, {0, 0, 1}},  // never turns; moves along its current forward
        {0, false, 0, {1, 0, 0}}, // never turns; moves as commanded
        {30, true, 30, Quat::Euler(0, 30, 0) * Vec3{0, 0, 1}},
        {180, true, 90, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        node->SetPosition({0, 0, 0});
        // The previous case may have left the node turned, and both the angle and the direction
        // are measured from identity.
        node->SetRotation(Quat::Identity());
        Make(1);
        motor->_forwardAllign = true;
        motor->_moveAlongForward = c.alongForward;
        motor->_maxDegreesDelta = c.maxDegrees;
        motor->Move({1, 0, 0}); // heading: 90 degrees about y
        scene.Tick(kFrame);
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), node->Rotation()), c.expectedAngle, 1e-2f);
        const Vec3 dir = node->Position().Normalized();
        EXPECT_NEAR(Vec3::Distance(dir, c.expectedDir), 0.0f, 1e-4f);
        motor->SetEnabled(false);
    }
}

TEST_F(MotorFixture, ABodyMovesInThePhysicsTickOnly) {
    Make(1, 0, 0, true);
    motor->Move({0, 0, 1});
    // Two half frames make up one 0.02 s step, so the node covers 1 * 0.02 on the second.
    scene.Tick(kFrame / 2); // no physics step in this frame
    EXPECT_EQ(node->Position(), Vec3::Zero());
    scene.Tick(kFrame / 2);
    EXPECT_NEAR(node->Position().z, kFrame, 1e-6f);
    EXPECT_NEAR(node->GetComponent<engine::Body3D>()->Velocity().z, 1.0f, 1e-4f);
    EXPECT_EQ(motor->Position(), node->Position());
}

// A negative top speed set on the component itself (the setters would have raised it to 0)
// neither runs the motor backwards nor hands std::clamp a range whose low end is above its high.
TEST_F(MotorFixture, ANegativeDesignerSpeedStandsStill) {
    for (float ramp : {0.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "ramp " << ramp);
        node->SetPosition({0, 0, 0});
        Make(1, ramp, ramp);
        motor->_speed = -3;
        motor->Move({1, 0, 0});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(StepDistance(), 0.0f);
        motor->Stop();
        EXPECT_EQ(StepDistance(), 0.0f);
        EXPECT_EQ(node->Position(), Vec3::Zero());
        motor->SetEnabled(false);
    }
}

TEST_F(MotorFixture, NegativeValuesBecomeZero) {
    Make(-1, -2, -3);
    EXPECT_EQ(motor->Speed(), 0.0f);
    // Writing the field skips the setter, so the negative value stays until ValidateValues raises
    // it to 0.
    motor->_secondsToStop = -1;
    motor->ValidateValues();
    EXPECT_EQ(motor->SecondsToStop(), 0.0f);
}

} // namespace
