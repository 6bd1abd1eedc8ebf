#include "army/ArmyStallWatch.h"

#include <gtest/gtest.h>

#include <limits>

#include "army/GuyPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/LevelWorld.h"
#include "terrain/BoxClipper.h"

namespace {

constexpr float kDt = 0.1f;
constexpr float kStall = 10.0f;

class ArmyStallWatchTest : public ::testing::Test {
public: // the cases of a table reach in
    GuyController* Soldier(GuyPool& pool, float y) { return pool.Get(engine::Vec3{0, y, 0}); }
    // Ticks for `seconds`; true when the watch called the army stalled on any of them.
    bool Run(float seconds) {
        bool stalled = false;
        for (float t = 0; t < seconds - 1e-4f; t += kDt)
            stalled = watch.Update(kDt, *world.army.goodGuys, *world.army.badGuys, carves, kStall) || stalled;
        return stalled;
    }
    // The army reached y 30 and its leader died there; a straggler is left at y 10.
    GuyController* BeatenWithAStraggler() {
        GuyController* leader = Soldier(*world.army.goodGuys, 30);
        GuyController* straggler = Soldier(*world.army.goodGuys, 10);
        Soldier(*world.army.badGuys, 31);
        Soldier(*world.army.badGuys, 32);
        Run(kDt);
        world.army.goodGuys->Return(leader);
        Run(kDt); // the death is news: the quiet time starts here
        return straggler;
    }

    // Ticks the world's physics and the watch, which looks at the soil, for `seconds`.
    bool RunInTheSoil(float seconds) {
        bool stalled = false;
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            world.scene.Tick(kDt);
            stalled = watch.Update(kDt, *world.army.goodGuys, *world.army.badGuys, carves, kStall,
                                   world.terrain->ChainsNode()) ||
                      stalled;
        }
        return stalled;
    }
    // A pocket dug in the soil, from `lower` to `upper`.
    void Dig(engine::Vec2 lower, engine::Vec2 upper) {
        engine::SceneNode* node = world.scene.CreateNode("Dig");
        node->SetPosition({(lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f, 0});
        auto* box = node->AddComponent<BoxClipper>();
        box->_width = upper.x - lower.x;
        box->_height = upper.y - lower.y;
        box->Init(world.terrain->GetPosition());
        world.terrain->ExecuteClip(*box);
        ++carves;
    }

    LevelWorld world;
    ArmyStallWatch watch;
    std::uint64_t carves = 0; // the soil's carve count
};

} // namespace

TEST_F(ArmyStallWatchTest, AnArmyWaitingWithItsFrontAliveIsNeverStalled) {
    Soldier(*world.army.goodGuys, 10);
    Soldier(*world.army.goodGuys, 9);
    EXPECT_FALSE(Run(60));
    EXPECT_NEAR(watch.QuietSeconds(), 60, 0.2f) << "nothing happened, but the front stands where it got to";
}

TEST_F(ArmyStallWatchTest, StragglersOfAFallenFrontStallAfterTheQuietTime) {
    BeatenWithAStraggler();
    EXPECT_FALSE(Run(kStall - 0.3f));
    EXPECT_TRUE(Run(0.5f));
}

// Anything that can change the outcome starts the quiet time again: soil carved away, a fight
// going on (an enemy dying), a recruit joining, the stragglers climbing a tunnel dug for them.
TEST_F(ArmyStallWatchTest, AnythingHappeningStartsTheQuietTimeAgain) {
    struct Case {
        const char* what;
        void (*happen)(ArmyStallWatchTest&, GuyController& straggler);
    };
    const Case cases[] = {
        {"soil carved", [](ArmyStallWatchTest& t, GuyController&) { ++t.carves; }},
        {"an enemy dies",
         [](ArmyStallWatchTest& t, GuyController&) {
             t.world.army.badGuys->Return(t.world.army.badGuys->Pooled()[0]);
         }},
        {"a recruit joins",
         [](ArmyStallWatchTest& t, GuyController&) { t.Soldier(*t.world.army.goodGuys, 9); }},
        {"the straggler climbs",
         [](ArmyStallWatchTest&, GuyController& straggler) {
             straggler.Node().SetPosition(straggler.Node().Position() + engine::Vec3{0, 0.3f, 0});
         }},
    };
    for (const Case& c : cases) {
        world.army.goodGuys->ReturnAllPooled();
        world.army.badGuys->ReturnAllPooled();
        watch.Reset();
        GuyController* straggler = BeatenWithAStraggler();
        EXPECT_FALSE(Run(kStall - 1)) << c.what;
        c.happen(*this, *straggler);
        EXPECT_FALSE(Run(kStall - 1)) << c.what;
        EXPECT_TRUE(Run(1.5f)) << c.what;
    }
}

// A straggler low in the army climbs while the highest one stays: the army still moves on.
TEST_F(ArmyStallWatchTest, ASoldierClimbingBelowTheFrontCountsAsClimbing) {
    BeatenWithAStraggler();
    GuyController* low = Soldier(*world.army.goodGuys, 4);
    Run(kDt);
    EXPECT_FALSE(Run(kStall - 1));
    low->Node().SetPosition({0, 6, 0});
    EXPECT_FALSE(Run(kStall - 1)) << "the army's mean height rose by half a unit";
    EXPECT_TRUE(Run(1.5f));
}

// The countdown runs from a second into the quiet time until the loss, and stops with anything
// that happens.
TEST_F(ArmyStallWatchTest, TheCountdownShowsTheSecondsLeftOfAFallenFront) {
    BeatenWithAStraggler();
    EXPECT_FALSE(watch.CountingDown()) << "the death just happened";
    Run(ArmyStallWatch::kCountdownAfter - 0.3f);
    EXPECT_FALSE(watch.CountingDown()) << "a lull is not yet a countdown";
    Run(1.0f);
    ASSERT_TRUE(watch.CountingDown());
    EXPECT_NEAR(watch.SecondsLeft(), kStall - watch.QuietSeconds(), 1e-4f);
    EXPECT_NEAR(watch.SecondsLeft(), kStall - ArmyStallWatch::kCountdownAfter - 0.7f, 0.15f);
    ++carves;
    Run(kDt);
    EXPECT_FALSE(watch.CountingDown()) << "the player dug";

    world.army.goodGuys->ReturnAllPooled();
    world.army.badGuys->ReturnAllPooled();
    watch.Reset();
    Soldier(*world.army.goodGuys, 10);
    Run(30);
    EXPECT_FALSE(watch.CountingDown()) << "an army waiting with its front alive has no countdown";
}

// What is left of a beaten army stands in a pocket of the soil. Soil over it is the player's to
// dig, so it waits for as long as the player thinks (a lowered bridge or a side pocket with soil
// ahead); stone over it (a zone's wall) no digging moves, so it is lost after the quiet time.
TEST_F(ArmyStallWatchTest, ABeatenArmyUnderSoilWaitsAndOneUnderStoneIsLost) {
    struct Case {
        const char* over;
        bool stone;
        bool stalls;
    };
    const Case cases[] = {{"soil over the straggler", false, false},
                          {"stone over the straggler", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        world.army.goodGuys->ReturnAllPooled();
        world.army.badGuys->ReturnAllPooled();
        watch.Reset();
        Dig({-1, 2}, {1, 4});
        if (c.stone) {
            engine::SceneNode* wall = world.scene.CreateNode("Stone");
            wall->SetPosition({0, 3.5f, 0});
            wall->AddComponent<engine::BoxCollider2D>()->size = {2, 1};
        }
        GuyController* leader = Soldier(*world.army.goodGuys, 30);
        Soldier(*world.army.goodGuys, 2.4f);
        Soldier(*world.army.badGuys, 31);
        RunInTheSoil(kDt);
        world.army.goodGuys->Return(leader);
        EXPECT_FALSE(RunInTheSoil(2)) << "the straggler rises to what holds it";
        EXPECT_EQ(RunInTheSoil(kStall + 1), c.stalls);
        if (!c.stalls) {
            EXPECT_FALSE(RunInTheSoil(60)) << "however long the player thinks";
            EXPECT_FALSE(watch.CountingDown());
            EXPECT_EQ(watch.SecondsToStall(kStall), std::numeric_limits<float>::infinity());
        }
    }
}
