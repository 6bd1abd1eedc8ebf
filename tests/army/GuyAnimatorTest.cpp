// The figure's hop and facing, driven by the animator's samples of the real body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "army/ArmyWorld.h"
#include "army/GuyAnimator.h"
#include "army/GuyPool.h"
#include "army/RotateGuy.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

using engine::Quat;
using engine::Vec2;

namespace {

// The guy must have a child named "Figure", because the result of the lookup is dereferenced
// unchecked.
engine::SceneNode& FigureOf(GuyController* guy) {
    return *guy->Node().FindChild("Figure");
}

// The figure's angle about z in (-180, 180].
float FacingOf(GuyController* guy) {
    // For example, 270 becomes -90, while exactly 180 stays 180.
    float z = FigureOf(guy).Rotation().EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// The remainder picks the shorter way round: 179 and -179 differ by 358, which wraps to -2 and
// gives 2 degrees.
float AngleBetween(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

struct RestCase {
    bool good;
    float restAngle;
};

TEST(GuyAnimatorTest, AGuyAtRestDoesNotHopAndTurnsToItsRestDirectionAtTheTurningLimit) {
    for (RestCase c : {RestCase{true, 0.0f}, RestCase{false, 180.0f}}) {
        SCOPED_TRACE(c.good ? "good guy, rest up" : "bad guy, rest down");
        ArmyWorld world;
        GuyController* guy = ArmyWorld::Still(c.good ? world.Good({0, 0}) : world.Bad({0, 0}));
        // A quarter turn is equally far from both rest angles, 0 and 180, so either faction must
        // use its full turning limit in the first frame.
        FigureOf(guy).SetRotation(Quat::Euler(0, 0, 90));
        const float limit = FigureOf(guy).GetComponent<RotateGuy>()->_maxRotDegreesPerSecond * world.Step();
        world.Frames();
        // DeltaPos is a squared distance, so this bound allows a movement of just under 0.01
        // units.
        EXPECT_LT(guy->GetComponent<GuyAnimator>()->DeltaPos(), 0.0001f);
        EXPECT_EQ(FigureOf(guy).LocalPosition().z, 0.0f);
        EXPECT_NEAR(AngleBetween(FacingOf(guy), 90.0f), limit, 0.01f);
        // With the first frame that makes 51 steps for 90 degrees, so the limit must be at least
        // about 1.8 degrees a step.
        world.Frames(50);
        EXPECT_NEAR(AngleBetween(FacingOf(guy), c.restAngle), 0.0f, 0.01f);
    }
}

TEST(GuyAnimatorTest, AGuyRunningDownTurnsToFaceDownNoFasterThanTheLimitAndHopsToFullHeight) {
    ArmyWorld world;
    GuyController* guy = world.Good({0, 0});
    guy->_defaultDir = {0, -1};
    guy->ResetGuy();
    auto* figure = FigureOf(guy).GetComponent<RotateGuy>();
    const float limit = figure->_maxRotDegreesPerSecond * world.Step();
    float previous = FacingOf(guy);
    float deepest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames();
        const float facing = FacingOf(guy);
        // Facing down can read as 180 or just above -180, so the change per frame is measured with
        // wrapping; a plain difference could jump by nearly 360.
        ASSERT_LE(AngleBetween(facing, previous), limit + 0.01f) << "frame " << frame;
        previous = facing;
        // Only the last 60 frames count, after the turn and the speeding up. The hop goes toward
        // negative z, so its peak is the minimum.
        if (frame >= 60)
            deepest = std::min(deepest, FigureOf(guy).LocalPosition().z);
    }
    EXPECT_GT(guy->GetComponent<GuyAnimator>()->VelocityMagnitude(), 1.0f);
    EXPECT_NEAR(AngleBetween(FacingOf(guy), 180.0f), 0.0f, 0.01f);
    // The height is read once a frame and the true peak can fall between two frames, hence the
    // tolerance.
    EXPECT_NEAR(deepest, -figure->_hopHeight, 2e-3f);
}

// An enemy rests facing down. Its first sample after the pool places it must find it at rest, not
// moved by the whole way from where it was before (the template's place, or where it fell in its
// last life), which would turn it toward its velocity's angle, 0, for a frame.
TEST(GuyAnimatorTest, AGuyPlacedByItsPoolStartsAtRestWhereverItWasBefore) {
    for (bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "reused after a life elsewhere" : "new, placed away from the template");
        ArmyWorld world;
        GuyPool& enemies = *world.assets.badGuys;
        const Vec2 placed{5, 5};
        // If the template already stood at the target place, a new guy would show no movement even
        // when measured from there, and the case would prove nothing.
        ASSERT_NE(enemies.ObjectTemplate()->Node().Position().XY(), placed);
        if (reused) {
            GuyController* before = world.Bad({-4, 0});
            // These frames let the animator sample the body at (-4, 0), so a position kept from
            // that life would show up as a jump to (5, 5).
            world.Frames(2);
            enemies.Return(before);
        }
        GuyController* guy = world.Bad(placed);
        ASSERT_EQ(guy->Node().Position().XY(), placed);
        FigureOf(guy).SetRotation(Quat::Euler(0, 0, 90));
        const float limit = FigureOf(guy).GetComponent<RotateGuy>()->_maxRotDegreesPerSecond * world.Step();
        world.Frames();
        EXPECT_EQ(guy->GetComponent<GuyAnimator>()->DeltaPos(), 0.0f);
        // The signed facing tells the direction as well: turning toward 0 would give 90 minus the
        // limit, which an unsigned angle could not distinguish.
        EXPECT_NEAR(FacingOf(guy), 90.0f + limit, 0.01f) << "turning toward its rest direction, 180";
    }
}

TEST(GuyAnimatorTest, EachGuyRunsOnItsOwnClockShiftedByItsRandomDelay) {
    ArmyWorld world;
    GuyController* first = world.Good({0, 0});
    GuyController* second = world.Good({3, 0});
    auto* a = first->GetComponent<GuyAnimator>();
    auto* b = second->GetComponent<GuyAnimator>();
    EXPECT_NE(a->Delay(), b->Delay());
    for (auto* animator : {a, b}) {
        EXPECT_GE(animator->Delay(), 0.0f);
        EXPECT_LE(animator->Delay(), animator->_animationsMaxDelay);
    }
    std::vector<float> seen;
    // The address of the list serves as the subscription's key, and the same address removes it
    // below. The list is destroyed before the world, so the handler must not outlive it.
    a->OnAnimationUpdate.Add(&seen, [&seen](float t) { seen.push_back(t); });
    world.Frames(3);
    ASSERT_EQ(seen.size(), 3u);
    // The guy's clock is scene time minus its delay: at time 0.5 with a delay of 0.2 it would read
    // 0.3.
    EXPECT_EQ(seen.back(), world.scene.Time().time - a->Delay());
    a->OnAnimationUpdate.Remove(&seen);
}

} // namespace
