// Bodies under forces, impulses and moves; the node following its body; input that is not a
// number refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConstantForce2D.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kPi = 3.14159265f;

class BodyTest : public ::testing::Test {
protected:
    // Without gravity, the velocities checked below come only from what each test applies.
    void SetUp() override { scene.Physics().SetGravity({0, 0}); }
    Scene scene;
};

TEST_F(BodyTest, ConstantForceAcceleratesItsBodyEveryStepAndTheNodeFollows) {
    Ball ball = MakeBall(scene, {0, 0}, 0.5f);
    auto* force = ball.node->AddComponent<ConstantForce2D>();
    force->SetForce({2, 0});
    // Area of a circle of radius 0.5, about 0.785.
    const float mass = kPi * 0.25f; // density 1
    ASSERT_NEAR(ball.body->Mass(), mass, 1e-5f);

    Steps(scene, 50);
    // Force over mass times 50 steps of 0.02 s, which is one second: 2 / 0.785 gives a speed of
    // about 2.55.
    const float expectedSpeed = 2.0f / mass * 50 * 0.02f;
    EXPECT_NEAR(ball.body->Velocity().x, expectedSpeed, expectedSpeed * 1e-4f);
    EXPECT_FLOAT_EQ(ball.body->Velocity().y, 0.0f);
    EXPECT_EQ(ball.node->Position().XY(), ball.body->Position());
    // Speeding up evenly from rest to 2.55 in one second covers about 1.27, so 0.5 is a loose
    // lower bound.
    EXPECT_GT(ball.node->Position().x, 0.5f);

    force->SetEnabled(false);
    const float coasting = ball.body->Velocity().x;
    Steps(scene, 10);
    // With the force disabled nothing else acts on the body, so it keeps its speed exactly.
    EXPECT_FLOAT_EQ(ball.body->Velocity().x, coasting);
}

TEST_F(BodyTest, SetMassOverridesDensityAndImpulseChangesVelocityByImpulseOverMass) {
    auto tree = std::make_unique<SceneNode>("heavy");
    auto* body = tree->AddComponent<Body2D>();
    // Set while the tree is still outside the scene, so the body enters the simulation with this
    // mass instead of the one from its circle's area.
    body->mass = 4.0f;
    tree->AddComponent<CircleCollider2D>();
    scene.Adopt(std::move(tree));
    EXPECT_FLOAT_EQ(body->Mass(), 4.0f);
    body->AddImpulse({2, -1});
    // 2 / 4 and -1 / 4, read without a step in between: an impulse changes the velocity at once.
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(body->Velocity().y, -0.25f);
}

// A short move sweeps (the body has the velocity of the move during the step); a long one jumps.
TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndStopsThere) {
    auto tree = std::make_unique<SceneNode>("platform");
    auto* body = tree->AddComponent<Body2D>();
    body->type = BodyType::Kinematic;
    tree->AddComponent<CircleCollider2D>();
    SceneNode* node = scene.Adopt(std::move(tree));
    // The first target is about 1.1 away from the start, the second about 50 from the first, so
    // one takes the sweep and the other the jump.
    for (Vec2 target : {Vec2{0.5f, 1.0f}, Vec2{30, -40}}) {
        body->MovePosition(target);
        Steps(scene, 1);
        EXPECT_NEAR(node->Position().x, target.x, 1e-4f);
        EXPECT_NEAR(node->Position().y, target.y, 1e-4f);
        // The velocity used for the sweep must not outlast the step, or the platform would drift
        // past its target.
        EXPECT_EQ(body->Velocity(), Vec2{});
    }
}

TEST_F(BodyTest, InputThatIsNotANumberIsRefusedWithAWarning) {
    Ball ball = MakeBall(scene, {1, 1});
    auto* force = ball.node->AddComponent<ConstantForce2D>();
    // A valid force first, so the end of the test can show that the refused one did not replace
    // it.
    force->SetForce({0, 1});
    SceneNode* wall = scene.CreateNode("wall"); // a collider on a static body of its own
    wall->SetPosition({5, 5, 0});
    auto* wallCollider = wall->AddComponent<CircleCollider2D>();
    const float nan = std::nanf("");
    const std::function<void()> cases[] = {
        [&] {
            force->SetForce({nan, 0});
        },
        [&] {
            ball.body->AddForce({0, nan});
        },
        [&] {
            ball.body->AddImpulse({nan, nan});
        },
        [&] {
            ball.body->SetVelocity({nan, 0});
        },
        [&] {
            ball.body->MovePosition({nan, 0});
        },
        [&] {
            ball.node->SetPosition({nan, 0, 0});
        }, // refused when the body would follow
        [&] {
            scene.Physics().SetGravity({0, nan});
        },
        [&] {
            wall->SetPosition({nan, nan, 0});
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        LogCapture log;
        cases[i]();
        // Some bad input, such as a node position, is only refused when the body takes it over, so
        // the warning is counted after a step. Exactly one is expected: neither silence nor a
        // repeat.
        Steps(scene, 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "case " << i;
        EXPECT_TRUE(ball.body->Position().IsFinite()) << "case " << i;
        EXPECT_TRUE(ball.body->Velocity().IsFinite()) << "case " << i;
        // Finding the collider at the body's position shows that the shape is still in the
        // simulation and has not been lost to a bad coordinate.
        EXPECT_EQ(scene.Physics().OverlapCircle(ball.body->Position(), 0.01f, ~0u), ball.collider)
            << "case " << i;
        // Both nodes go back to finite places, since a bad position left on a node would carry
        // over into the next case.
        ball.node->SetPosition({1, 1, 0});
        wall->SetPosition({5, 5, 0});
        // The wall must follow its node again after a refused move, not stay cut off from it.
        EXPECT_EQ(scene.Physics().OverlapCircle({5, 5}, 0.01f, ~0u), wallCollider) << "case " << i;
    }
    EXPECT_EQ(force->Force(), (Vec2{0, 1}));
}

} // namespace
