// Soldiers never pass through soil or a zone's barrier at the speeds the game gives them: thrown
// at them one by one, or squeezed against them by a crowd, with the physics set up as the game
// sets it (continuous collision off).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "army/ZoneWorld.h"
#include "content/army/ArmyContent.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld2D.h"

using engine::Vec2;

namespace {

// Cruising, cruising plus one knock, plus two knocks, and a margin beyond anything seen in a fight
// (the battle scenario checks that no soldier ever moves faster than 7.5).
constexpr float kSpeeds[] = {2.5f, 3.75f, 5.0f, 7.5f};
const float kRadius = ArmyTuning().army.soldier.radius;

// How far above its top a guy would be when it has gone through it.
struct Obstacle {
    const char* name;
    float bottom; // lowest y of the soil or barrier the guys run into
};

struct TunnellingTest : ::testing::Test {
    ZoneWorld w;
    Obstacle ceiling{"soil ceiling", 5.9f};
    Obstacle barrier{"zone barrier", ZoneWorld::kZoneY + BattleZone::Height * 0.5f - 0.75f};

    TunnellingTest() {
        EXPECT_FALSE(w.world.scene.Physics().ContinuousPhysics()) << "the game's setting";
        w.soil.Carve({-1.95f, 1.1f}, {-0.95f, 5.9f});  // a shaft one unit wide under solid soil
        w.zone->_targetUpdateFrequenceSeconds = 1e9f;  // the zone stays unconquered: its barrier holds
        w.Init(0);                                     // the zone's pit, barrier and walls
        w.soil.Carve({-0.95f, 20.9f}, {0.95f, 28.9f}); // nothing but the barrier above the pit
    }

    // The highest centre any guy reaches while running for `frames` frames.
    float Highest(int frames) {
        float highest = -1e9f;
        for (int i = 0; i < frames; ++i) {
            w.world.Frames();
            for (GuyController* guy : w.world.assets.goodGuys->Pooled())
                highest = std::max(highest, guy->Node().Position().y);
        }
        return highest;
    }
};

TEST_F(TunnellingTest, ASoldierThrownAtSoilOrABarrierStopsAtIt) {
    struct Shot {
        Obstacle obstacle;
        Vec2 from;
    };
    for (Shot shot : {Shot{ceiling, {-1.45f, 3}}, Shot{barrier, {0, 17}}}) {
        for (float speed : kSpeeds) {
            SCOPED_TRACE(std::string(shot.obstacle.name) + " at " + std::to_string(speed));
            w.world.assets.goodGuys->ReturnAllPooled();
            GuyController* guy = w.world.Good(shot.from);
            w.world.Frames(); // the body enters the simulation
            guy->GetComponent<engine::Body2D>()->SetVelocity({0, speed});
            // It may sink into the obstacle for a step (the physics resolves overlaps afterwards),
            // but its centre never reaches the obstacle's face, and it comes to rest against it.
            EXPECT_LT(Highest(150), shot.obstacle.bottom - kRadius * 0.5f);
            EXPECT_NEAR(guy->Node().Position().y, shot.obstacle.bottom - kRadius, 0.01f);
        }
    }
}

TEST_F(TunnellingTest, ACrowdPressingAgainstSoilOrABarrierDoesNotSqueezeAnyoneThrough) {
    constexpr int kInShaft = 20; // two abreast, filling the shaft
    constexpr int kInPit = 84;   // seven rows of twelve
    for (int i = 0; i < kInShaft; ++i)
        w.world.Good({-1.65f + 0.4f * static_cast<float>(i % 2), 1.35f + 0.42f * static_cast<float>(i / 2)});
    for (int i = 0; i < kInPit; ++i)
        w.world.Good(
            {-2.5f + 0.42f * static_cast<float>(i % 12), 12.0f + 0.42f * static_cast<float>(i / 12)});
    Highest(400);
    const auto& guys = w.world.assets.goodGuys->Pooled();
    ASSERT_EQ(guys.Count(), static_cast<std::size_t>(kInShaft + kInPit));
    float shaftHighest = -1e9f, pitHighest = -1e9f;
    for (std::size_t i = 0; i < guys.Count(); ++i) {
        float& highest = i < kInShaft ? shaftHighest : pitHighest;
        highest = std::max(highest, guys[i]->Node().Position().y);
    }
    EXPECT_LT(shaftHighest, ceiling.bottom - kRadius * 0.5f);
    EXPECT_LT(pitHighest, barrier.bottom - kRadius * 0.5f);
}

} // namespace
