// Guys entering play: the recruit's trigger area, the starting army's disc, single spawn points,
// and the decorative spawn hop.
#include <gtest/gtest.h>

#include <memory>

#include "army/AreaSpawner.h"
#include "army/ArmyWorld.h"
#include "army/GuySpawn.h"
#include "army/SpawnJump.h"
#include "army/Spawner.h"
#include "content/army/ArmyContent.h"
#include "engine/scene/SceneNode.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The fixture hangs one recruit at (0, 5) and watches it through two channels: the static OnSpawn
// event, and the number of guys taken from the good guys' pool.
struct SpawnerTest : ::testing::Test {
    ArmyWorld world;
    engine::SceneNode* recruit = nullptr;
    int spawns = 0;
    // Pool size at the moment of the last OnSpawn, which lets a test tell whether the event came
    // before or after the recruit was taken.
    std::size_t armyWhenRaised = 0;

    SpawnerTest() {
        recruit = world.scene.Adopt(ArmyContent::MakeRecruit(*world.assets.goodGuys, ArmyTuning()));
        recruit->SetPosition({0, 5, 0});
        Spawner::OnSpawn.Add(this, [this] {
            ++spawns;
            armyWhenRaised = world.assets.goodGuys->Pooled().Count();
        });
    }
    // OnSpawn is static and outlives the fixture. A handler left behind would write to a destroyed
    // object when a later test's spawner fires, so it is removed by the same key it was added
    // with.
    ~SpawnerTest() override { Spawner::OnSpawn.Remove(this); }

    // Counts the bodies a test drops in with Good() together with any released recruit, since both
    // come from the same pool.
    std::size_t Army() const { return world.assets.goodGuys->Pooled().Count(); }
    // Frames until the spawner fires (or `limit` frames pass).
    int FramesUntilFired(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frames();
            // `spawns` adds up over the whole test, so a test that waits a second time must zero
            // it first, or this returns 1 after a single frame.
            if (spawns > 0)
                return frame;
        }
        // Negative, so the callers' ASSERT_GT(..., 0) fails when nothing fired.
        return -1;
    }
};

TEST_F(SpawnerTest, TwoBodiesEnteringInTheSameStepReleaseExactlyOneRecruitAndDisarmTheSpawner) {
    // Mirror images: both reach the trigger area in the same physics step.
    world.Good({-0.25f, 4.0f});
    world.Good({0.25f, 4.0f});
    ASSERT_GT(FramesUntilFired(100), 0);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(armyWhenRaised, 2u) << "OnSpawn comes before the recruit is taken";
    EXPECT_EQ(Army(), 3u);
    // Indices 0 and 1 are the two bodies dropped in above, so index 2 is the recruit, standing
    // where its spawner stood.
    EXPECT_EQ(world.assets.goodGuys->Pooled()[2]->Node().Position(), (Vec3{0, 5, 0}));
    EXPECT_FALSE(recruit->ActiveSelf());

    // Three guys plus this one make four; a second release would make five.
    world.Good({0, 4.0f}); // a later body passes through where the area was
    world.Frames(100);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(Army(), 4u);
}

TEST_F(SpawnerTest, AReArmedSpawnerReleasesItsRecruitAgain) {
    world.Good({0, 4.0f});
    ASSERT_GT(FramesUntilFired(100), 0);
    world.assets.goodGuys->ReturnAllPooled();
    world.Frames();
    // Firing left the spawner inactive, and activating it again is what re-arms it.
    recruit->SetActive(true);
    world.Good({0, 4.0f});
    spawns = 0;
    ASSERT_GT(FramesUntilFired(100), 0);
    // One body dropped in plus one recruit. The pair from the first round no longer counts,
    // because it went back to the pool.
    EXPECT_EQ(Army(), 2u);
    EXPECT_FALSE(recruit->ActiveSelf());
}

struct AreaCase {
    int count;
    float radius;
};

TEST(AreaSpawnerTest, PlacesItsCountOfGuysInsideItsDisc) {
    // The edge cases are a count of zero, which must take nothing from the pool, and a radius of
    // zero, which must put all six guys on the centre itself. The last case spreads 25 guys over a
    // real disc.
    for (AreaCase c : {AreaCase{0, 2.0f}, AreaCase{6, 0.0f}, AreaCase{25, 1.5f}}) {
        SCOPED_TRACE(std::to_string(c.count) + " guys, radius " + std::to_string(c.radius));
        ArmyWorld world;
        engine::SceneNode* node = world.scene.CreateNode("Start");
        node->SetPosition({1, -2, 0});
        auto* spawner = node->AddComponent<AreaSpawner>();
        spawner->_count = c.count;
        spawner->_radius = c.radius;
        spawner->_pool = world.assets.goodGuys.get();
        spawner->Spawn();
        EXPECT_EQ(spawner->Count(), c.count);
        ASSERT_EQ(world.assets.goodGuys->Pooled().Count(), static_cast<std::size_t>(c.count));
        for (GuyController* guy : world.assets.goodGuys->Pooled())
            EXPECT_LE(Vec3::Distance(guy->Node().Position(), {1, -2, 0}), c.radius + 1e-5f);
    }
}

TEST(GuySpawnTest, PlacesAGuyAtCreationOnlyWhenAskedTo) {
    ArmyWorld world;
    auto make = [&](bool onCreation, Vec3 at) {
        auto tree = std::make_unique<engine::SceneNode>("Spawn");
        tree->SetLocalPosition(at);
        auto* spawn = tree->AddComponent<GuySpawn>();
        spawn->_pool = world.assets.goodGuys.get();
        spawn->_spawnOnCreation = onCreation;
        // Position, pool and flag are set before the tree joins the scene, because a guy wanted at
        // creation must already be in the pool when make() returns, with no frame run in between.
        world.scene.Adopt(std::move(tree));
        return spawn;
    };
    make(true, {1, 1, 0});
    EXPECT_EQ(world.assets.goodGuys->Pooled().Count(), 1u);
    GuySpawn* quiet = make(false, {3, 3, 0});
    EXPECT_EQ(world.assets.goodGuys->Pooled().Count(), 1u);
    quiet->Spawn();
    ASSERT_EQ(world.assets.goodGuys->Pooled().Count(), 2u);
    EXPECT_EQ(world.assets.goodGuys->Pooled()[1]->Node().Position(), (Vec3{3, 3, 0}));
}

// A wait of the delay, then two hops down to -height and back, repeating.
TEST(SpawnJumpTest, WaitsItsDelayThenHopsTwiceAlongLocalZ) {
    ArmyWorld world;
    engine::SceneNode* root = world.scene.CreateNode("Recruit");
    engine::SceneNode* figure = root->CreateChild("Figure");
    // Offsets other than zero in x and y show that the hop leaves them alone and moves z only.
    figure->SetLocalPosition({0.5f, 0.25f, 0});
    auto tree = std::make_unique<engine::SceneNode>("Jumper");
    auto* jump = tree->AddComponent<SpawnJump>();
    jump->_target = figure;
    jump->_height = 0.5f;
    jump->_duration = 0.2f;
    // With equal bounds the delay has a single possible value, so the sample frames below can be
    // exact.
    jump->_minDelay = jump->_maxDelay = 0.1f;
    world.scene.Adopt(std::move(tree));
    EXPECT_EQ(jump->Delay(), 0.1f);

    // At 0.05 s a frame the delay takes 2 frames and each way down or up takes 0.2 / 0.05 = 4. The
    // bottoms fall on frames 2 + 4 = 6 and 14, and the second hop ends on 18. The delay then runs
    // again until 20, which puts the next bottom on 24; without that second wait it would come on
    // 22.
    struct Sample {
        int frame; // of 0.05 s
        float z;
    };
    int frame = 0;
    for (Sample s : {Sample{2, 0.0f}, Sample{6, -0.5f}, Sample{10, 0.0f}, Sample{14, -0.5f}, Sample{18, 0.0f},
                     Sample{24, -0.5f}}) {
        while (frame < s.frame) {
            world.scene.Tick(0.05f);
            ++frame;
        }
        EXPECT_NEAR(figure->LocalPosition().z, s.z, 2e-3f) << "at frame " << s.frame;
        EXPECT_EQ(figure->LocalPosition().x, 0.5f);
        EXPECT_EQ(figure->LocalPosition().y, 0.25f);
    }
}

} // namespace
