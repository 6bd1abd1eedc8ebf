/*
 * Drives the position follower and the rotator through real scene ticks and checks the node's
 * resulting transform. The fixture owns the scene and its two nodes; a test calls Make to attach
 * and start a follower, then moves the target and ticks, often through After. The rotator test
 * builds a fresh scene for each frame length, so no rotation carries over.
 */
#include <gtest/gtest.h>

#include "commons/miscellaneous/AutoRotator.h"
#include "commons/miscellaneous/Follow.h"
#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"

using engine::Quat;
using engine::Vec3;
using Thornvale::Commons::Miscellaneous::AutoRotator;
using Thornvale::Commons::Miscellaneous::Follow;

namespace {

struct FollowFixture : ::testing::Test {
    engine::Scene scene;
    engine::SceneNode* target = scene.CreateNode("Target");
    engine::SceneNode* node = scene.CreateNode("Follower");
    Follow* follow = nullptr;

    // The closing tick starts the component with the target at the origin, which fixes the offset
    // at (1, 2, 3). Each call adds another Follow to the same node, so a test disables the
    // previous one before calling again.
    void Make(bool x, bool y, bool z, Follow::AxisConstrain yConstrain = Follow::AxisConstrain::Always) {
        target->SetPosition({0, 0, 0});
        node->SetPosition({1, 2, 3});
        follow = node->AddComponent<Follow>();
        follow->m_target = target;
        follow->followX(x);
        follow->followY(y);
        follow->followZ(z);
        follow->yConstrain(yConstrain);
        scene.Tick(0.02f);
    }
    Vec3 After(Vec3 targetPosition) {
        target->SetPosition(targetPosition);
        scene.Tick(0.02f);
        return node->Position();
    }
};

TEST_F(FollowFixture, KeepsTheOffsetOnFollowedAxesOnly) {
    Make(false, false, false);
    EXPECT_EQ(After({5, 5, 5}), (Vec3{1, 2, 3}));
    follow->SetEnabled(false);
    Make(true, false, true);
    EXPECT_EQ(After({5, 5, 5}), (Vec3{6, 2, 8}));
    follow->ToInitialPos();
    EXPECT_EQ(node->Position(), (Vec3{1, 2, 3}));
}

TEST_F(FollowFixture, OneWayAxes) {
    // With an offset of 2, target heights 4, 1 and 5 ask for 6, 3 and 7; the 3 is refused because
    // it is lower than the present 6.
    Make(false, true, false, Follow::AxisConstrain::GreaterThan);
    EXPECT_EQ(After({0, 4, 0}).y, 6.0f); // rising target
    EXPECT_EQ(After({0, 1, 0}).y, 6.0f); // falling target: stays
    EXPECT_EQ(After({0, 5, 0}).y, 7.0f);
    follow->SetEnabled(false);
    Make(false, true, false, Follow::AxisConstrain::LessThan);
    EXPECT_EQ(After({0, 4, 0}).y, 2.0f);
    EXPECT_EQ(After({0, -3, 0}).y, -1.0f);
}

TEST_F(FollowFixture, MovesInTheTickItIsSetTo) {
    struct Case {
        Follow::UpdateMode mode;
        bool movesWithoutPhysicsStep;
    };
    for (Case c : {Case{Follow::UpdateMode::Frame, true}, Case{Follow::UpdateMode::LateFrame, true},
                   Case{Follow::UpdateMode::PhysicsStep, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Make(true, false, false);
        follow->m_updateMode = c.mode;
        target->SetPosition({10, 0, 0});
        scene.Tick(0.005f); // too short for a physics step
        EXPECT_EQ(node->Position().x == 11.0f, c.movesWithoutPhysicsStep);
        // Five ticks of 0.005 s add up to 0.025 s, enough for a physics step of 0.02 s to fall
        // due.
        for (int i = 0; i < 4; ++i)
            scene.Tick(0.005f);
        EXPECT_EQ(node->Position().x, 11.0f);
        follow->SetEnabled(false);
    }
}

TEST_F(FollowFixture, AMissingTargetLeavesTheObjectInPlace) {
    Make(true, true, true);
    scene.Destroy(target);
    scene.Tick(0.02f);
    EXPECT_EQ(node->Position(), (Vec3{1, 2, 3}));
}

TEST(AutoRotatorTest, TurnsTheSameWorldAngleEachSecondAtAnyFrameRate) {
    const Quat tilt = Quat::Euler(40, 0, 0);
    for (float frame : {0.01f, 0.02f, 0.05f, 0.1f}) {
        SCOPED_TRACE(frame);
        engine::Scene scene;
        auto* node = scene.CreateNode("Spinning");
        node->SetRotation(tilt);
        auto* rotator = node->AddComponent<AutoRotator>();
        rotator->_rotationSpeed = 45;
        rotator->_axis = AutoRotator::Axis::y;
        scene.Tick(0); // start-up
        // Adding 0.5 rounds to the nearest count, so a quotient just under 100 does not lose a
        // tick. At 0.05 s, 20 ticks of 2.25 degrees make the 45.
        for (int i = 0; i < static_cast<int>(1.0f / frame + 0.5f); ++i)
            scene.Tick(frame);
        // About the world y axis: the turn comes before the object's own tilt.
        EXPECT_NEAR(Quat::Angle(node->Rotation(), Quat::AngleAxis(45, {0, 1, 0}) * tilt), 0.0f, 0.05f);
    }
}

} // namespace
