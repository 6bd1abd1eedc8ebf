// The pool's tick walks: every active guy it ever created gets exactly one step per tick, in
// creation order, also while guys die and return themselves during the walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/ArmyWorld.h"
#include "army/GuyAnimator.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/UpdateClock.h"
#include "content/army/ArmyContent.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Layers.h"
#include "support/AllocationCounter.h"

namespace {

// A real guy that also writes down every tick step it is given.
class CountingGuy : public GuyController {
    ENGINE_COMPONENT(CountingGuy)
public:
    std::vector<std::string>* log = nullptr;
    std::string name;

    void NormalUpdate() override {
        log->push_back("frame " + name);
        GuyController::NormalUpdate();
    }
    void PhysicsUpdateAnimator() override {
        log->push_back("physics " + name);
        GuyController::PhysicsUpdateAnimator();
    }
    void LateFrameUpdateAnimator() override {
        log->push_back("late " + name);
        GuyController::LateFrameUpdateAnimator();
    }
};

std::unique_ptr<engine::SceneNode> CountingGuyTemplate(GuyPool& pool, BloodSplatPool& splats,
                                                       std::vector<std::string>& log) {
    auto root = std::make_unique<engine::SceneNode>("CountingGuy");
    root->SetLayer(engine::Layers::NameToLayer(ArmyContent::kGuyLayer));
    auto* body = root->AddComponent<engine::Body2D>();
    body->gravityScale = 0.0f;
    body->fixedRotation = true;
    body->mass = 1.0f;
    root->AddComponent<engine::CircleCollider2D>()->radius = ShippedContent::Data().army.soldier.radius;
    root->AddComponent<engine::ConstantForce2D>();
    root->AddComponent<GuyAnimator>();
    auto* guy = root->AddComponent<CountingGuy>();
    guy->log = &log;
    guy->_pool = &pool;
    guy->_bloodPool = &splats;
    return root;
}

struct GuyPoolTest : ::testing::Test {
    ArmyWorld world;
    std::vector<std::string> log;
    std::unique_ptr<GuyPool> pool = std::make_unique<GuyPool>();

    GuyPoolTest() {
        pool->SetTemplate(CountingGuyTemplate(*pool, *world.assets.bloodSplats, log));
        pool->SetScene(&world.scene);
    }

    CountingGuy* Counting(const std::string& name, engine::Vec2 at) {
        auto* guy = static_cast<CountingGuy*>(pool->Get(engine::Vec3{at.x, at.y, 0}));
        guy->name = name;
        return guy;
    }

    std::vector<std::string> StepsOfOneFrame(const char* kind) {
        log.clear();
        world.Frames();
        std::vector<std::string> steps;
        for (auto& line : log)
            if (line.rfind(kind, 0) == 0) steps.push_back(line.substr(line.find(' ') + 1));
        return steps;
    }
};

using Names = std::vector<std::string>;

TEST_F(GuyPoolTest, GuysThatDieDuringTheFrameWalkLeaveItAndEveryOtherGuyIsSteppedExactlyOnce) {
    for (const char* name : {"A", "B", "C", "D", "E"}) Counting(name, {2.0f * (*name - 'A'), 0});
    // B and D each touch an enemy and survive no combat at all: both die in their first frame step.
    for (int dying : {1, 3}) {
        pool->All()[dying]->_maxTimeInCombat = 0.0f;
        ArmyWorld::Still(world.Bad({2.0f * dying, 0.39f}));
    }

    EXPECT_EQ(StepsOfOneFrame("frame"), (Names{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(pool->Pooled().Count(), 3u);
    EXPECT_EQ(world.assets.bloodSplats->Pooled().Count(), 2u);
    EXPECT_EQ(StepsOfOneFrame("frame"), (Names{"A", "C", "E"}));
}

TEST_F(GuyPoolTest, EachActiveGuyGetsOneStepPerTickHoweverOftenThePoolSubscribed) {
    pool->OnEnable();
    pool->OnEnable();
    Counting("A", {0, 0});
    Counting("B", {2, 0});
    EXPECT_EQ(StepsOfOneFrame("physics"), (Names{"A", "B"}));
    EXPECT_EQ(StepsOfOneFrame("frame"), (Names{"A", "B"}));
    EXPECT_EQ(StepsOfOneFrame("late"), (Names{"A", "B"}));
}

TEST_F(GuyPoolTest, AGuyBackInThePoolIsNotStepped) {
    CountingGuy* a = Counting("A", {0, 0});
    Counting("B", {2, 0});
    pool->Return(a);
    EXPECT_EQ(StepsOfOneFrame("frame"), (Names{"B"}));
    pool->ReturnAllPooled();
    EXPECT_EQ(StepsOfOneFrame(""), Names{});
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
    for (int i = 0; i < 50; ++i) world.Good({0.5f * static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10)});
    world.Frames(3);
    const auto before = AllocationCounter::Count();
    UpdateClock::OnPhysicsUpdate.Raise();
    UpdateClock::OnUpdate.Raise();
    UpdateClock::OnLateFrameUpdate.Raise();
    EXPECT_EQ(AllocationCounter::Count(), before);
}

} // namespace
