// The pool's tick walks: every active guy it ever created gets exactly one step per tick, in
// creation order, also while guys die and return themselves during the walk.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "army/ArmyWorld.h"
#include "army/BloodSplatPool.h"
#include "army/GuyAnimator.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/UpdateClock.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/scene/SceneNode.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;

// Writes down where `guy` is at every physics step, at the same point of the step as the pool's
// physics walk (component physics hooks run before the world moves the bodies).
class StepProbe : public engine::Component {
    ENGINE_COMPONENT(StepProbe)
public:
    GuyController* guy = nullptr;
    std::vector<engine::Vec3> seen;

protected:
    void OnPhysicsStep() override { seen.push_back(guy->Node().Position()); }
};

// The steps are seen through what they do: the frame step sets the steering force (the fixture
// puts a force no guy would choose before each frame), the late step raises the animation event
// (counted per guy), the physics step samples the body (DeltaPos).
struct GuyPoolTest : ::testing::Test {
    static constexpr Vec2 kUnsteered{7.0f, -7.0f};

    std::map<const GuyController*, int> lateSteps;
    ArmyWorld world;
    GuyPool& pool = *world.assets.goodGuys;

    GuyController* Guy(Vec2 at) {
        GuyController* guy = world.Good(at);
        guy->GetComponent<GuyAnimator>()->OnAnimationUpdate.Add(&lateSteps,
                                                                [this, guy](float) { ++lateSteps[guy]; });
        return guy;
    }
    static void Unsteer(GuyController* guy) {
        guy->GetComponent<engine::ConstantForce2D>()->SetForce(kUnsteered);
    }
    static bool Steered(const GuyController* guy) {
        return guy->GetComponent<engine::ConstantForce2D>()->Force() != kUnsteered;
    }
    // One frame of one physics step; which of `guys` had their frame step in it.
    std::vector<bool> SteeredInOneFrame(const std::vector<GuyController*>& guys) {
        for (GuyController* guy : guys)
            Unsteer(guy);
        world.Frames();
        std::vector<bool> steered;
        for (GuyController* guy : guys)
            steered.push_back(Steered(guy));
        return steered;
    }
    std::vector<int> LateSteps(const std::vector<GuyController*>& guys) {
        std::vector<int> counts;
        for (GuyController* guy : guys)
            counts.push_back(lateSteps[guy]);
        return counts;
    }
    static std::vector<std::size_t> HandlerCounts() {
        return {UpdateClock::OnUpdate.HandlerCount(), UpdateClock::OnPhysicsUpdate.HandlerCount(),
                UpdateClock::OnLateFrameUpdate.HandlerCount()};
    }
};

using Flags = std::vector<bool>;
using Counts = std::vector<int>;

TEST_F(GuyPoolTest, GuysThatDieDuringTheFrameWalkLeaveItAndEveryOtherGuyIsSteppedExactlyOnce) {
    std::vector<GuyController*> guys;
    for (int i = 0; i < 5; ++i)
        guys.push_back(Guy({2.0f * static_cast<float>(i), 0}));
    // The second and fourth each touch an enemy and survive no combat at all: both die in their
    // first frame step, and return themselves to the pool in the middle of its walk.
    for (int dying : {1, 3}) {
        guys[dying]->_maxTimeInCombat = 0.0f;
        ArmyWorld::Still(world.Bad({2.0f * static_cast<float>(dying), 0.39f}));
    }

    EXPECT_EQ(SteeredInOneFrame(guys), (Flags{true, true, true, true, true}));
    EXPECT_EQ(LateSteps(guys), (Counts{1, 0, 1, 0, 1}));
    EXPECT_EQ(pool.Pooled().Count(), 3u);
    // One splat each, in the order of the walk.
    const auto& splats = world.assets.bloodSplats->Pooled();
    ASSERT_EQ(splats.Count(), 2u);
    EXPECT_EQ(splats[0]->Node().Position().XY(), guys[1]->Node().Position().XY());
    EXPECT_EQ(splats[1]->Node().Position().XY(), guys[3]->Node().Position().XY());

    EXPECT_EQ(SteeredInOneFrame(guys), (Flags{true, false, true, false, true}));
    EXPECT_EQ(LateSteps(guys), (Counts{2, 0, 2, 0, 2}));
    EXPECT_EQ(splats.Count(), 2u) << "the dead are not stepped again";
}

TEST_F(GuyPoolTest, EachActiveGuyGetsOneStepPerTickHoweverOftenThePoolSubscribed) {
    const std::vector<std::size_t> subscribed = HandlerCounts();
    pool.OnEnable();
    pool.OnEnable();
    EXPECT_EQ(HandlerCounts(), subscribed);
    const std::vector<GuyController*> guys = {Guy({0, 0}), Guy({2, 0})};
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(SteeredInOneFrame(guys), (Flags{true, true}));
    EXPECT_EQ(LateSteps(guys), (Counts{3, 3}));
}

TEST_F(GuyPoolTest, AGuyBackInThePoolIsNotStepped) {
    const std::vector<GuyController*> guys = {Guy({0, 0}), Guy({2, 0})};
    pool.Return(guys[0]);
    EXPECT_EQ(SteeredInOneFrame(guys), (Flags{false, true}));
    EXPECT_EQ(LateSteps(guys), (Counts{0, 1}));
    pool.ReturnAllPooled();
    EXPECT_EQ(SteeredInOneFrame(guys), (Flags{false, false}));
    EXPECT_EQ(LateSteps(guys), (Counts{0, 1}));
}

// A long frame runs several physics steps; the body is sampled at each of them, so DeltaPos is the
// movement over the last step (sampled once a frame it would span the frame, sampled twice a step
// it would be zero).
TEST_F(GuyPoolTest, ThePhysicsWalkSamplesEveryGuyOncePerPhysicsStepWhenAFrameHasSeveral) {
    GuyController* guy = Guy({0, 0}); // pushes upward, faster every step
    auto* probe = world.scene.CreateNode("Probe")->AddComponent<StepProbe>();
    probe->guy = guy;
    world.Frames(); // the first sample of a life measures nothing
    probe->seen.clear();
    world.scene.Tick(3.5f * world.Step());
    ASSERT_EQ(probe->seen.size(), 3u);
    const float lastStep = (probe->seen[2] - probe->seen[1]).SqrMagnitude();
    ASSERT_GT(lastStep, 0.0f);
    EXPECT_FLOAT_EQ(guy->GetComponent<GuyAnimator>()->DeltaPos(), lastStep);
    EXPECT_EQ(LateSteps({guy}), (Counts{2}));
}

TEST_F(GuyPoolTest, ADestroyedPoolLeavesTheClock) {
    const std::size_t before = UpdateClock::OnUpdate.HandlerCount();
    {
        GuyPool temporary;
        EXPECT_EQ(UpdateClock::OnUpdate.HandlerCount(), before + 1);
    }
    EXPECT_EQ(UpdateClock::OnUpdate.HandlerCount(), before);
    UpdateClock::OnUpdate.Raise(); // nothing left to call into
}

TEST(GuyPoolWalks, AllocateNothingOnceTheArmyExists) {
    ArmyWorld world;
    for (int i = 0; i < 50; ++i)
        world.Good({0.5f * static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10)});
    world.Frames(3);
    const auto before = AllocationCounter::Count();
    UpdateClock::OnPhysicsUpdate.Raise();
    UpdateClock::OnUpdate.Raise();
    UpdateClock::OnLateFrameUpdate.Raise();
    EXPECT_EQ(AllocationCounter::Count(), before);
}

} // namespace
