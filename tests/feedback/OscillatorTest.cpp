#include "feedback/Oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "army/GuyAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/Scene.h"

namespace {

// A soldier's figure: a body with an animator, and an arm that swings about z.
struct Figure {
    engine::Scene scene;
    engine::Body2D* body = nullptr;
    GuyAnimator* animator = nullptr;
    engine::SceneNode* arm = nullptr;

    Figure() {
        auto root = std::make_unique<engine::SceneNode>("Guy");
        body = root->AddComponent<engine::Body2D>();
        body->gravityScale = 0;
        animator = root->AddComponent<GuyAnimator>();
        animator->_animationsDuration = 0.4f;
        arm = root->CreateChild("Arm");
        auto* swing = arm->AddComponent<Oscillator>();
        swing->_angle = 30;
        swing->_axis = {0, 0, 1};
        scene.Adopt(std::move(root));
    }
    // The largest swing over two animation cycles at `speed`.
    float LargestSwing(float speed) {
        body->SetVelocity({speed, 0});
        animator->UpdateBodyInfo();
        float largest = 0;
        for (int i = 0; i <= 160; ++i) {
            animator->OnAnimationUpdate.Raise(static_cast<float>(i) * 0.005f);
            const float z = arm->LocalRotation().EulerAngles().z;
            largest = std::max(largest, std::fabs(z > 180 ? z - 360 : z));
        }
        return largest;
    }
};

} // namespace

TEST(OscillatorTest, TheSwingGrowsWithTheSoldiersSpeedUpToItsAngle) {
    Figure figure;
    EXPECT_NEAR(figure.LargestSwing(0), 0, 1e-3f) << "a soldier standing still keeps its arm at rest";
    EXPECT_NEAR(figure.LargestSwing(0.5f), 15, 0.1f);
    EXPECT_NEAR(figure.LargestSwing(1), 30, 0.1f);
    EXPECT_NEAR(figure.LargestSwing(3), 30, 0.1f) << "capped at speed 1";
}

// At full speed the swing is a triangle over two animation durations (0.8 s here), half a stroke
// ahead of the soldier's clock: level at time 0, out to +30 at a quarter of the cycle, back
// through 0 to -30 at three quarters, and round again. A Repeat loop would be a sawtooth, no
// phase offset would start at -30.
TEST(OscillatorTest, TheSwingRunsBackAndForthHalfAStrokeAheadOfTheClock) {
    Figure figure;
    figure.body->SetVelocity({1, 0});
    figure.animator->UpdateBodyInfo();
    const float expected[] = {0, 15, 30, 15, 0, -15, -30, -15, 0, 15, 30};
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const float time = 0.1f * static_cast<float>(i);
        figure.animator->OnAnimationUpdate.Raise(time);
        const float z = figure.arm->LocalRotation().EulerAngles().z;
        EXPECT_NEAR(z > 180 ? z - 360 : z, expected[i], 0.05f) << "at " << time;
    }
}

TEST(OscillatorTest, ItIsSubscribedOnceAndLeavesWhenDestroyed) {
    Figure figure;
    EXPECT_EQ(figure.animator->OnAnimationUpdate.HandlerCount(), 2u) << "the empty handler and the arm";
    figure.scene.Destroy(figure.arm);
    EXPECT_EQ(figure.animator->OnAnimationUpdate.HandlerCount(), 1u);
}
