// Splats: placed where a guy died, coloured by its faction, turned at random, bursts of the same
// colour; reused after a reset.
#include <gtest/gtest.h>

#include "army/ArmyWorld.h"
#include "army/BloodSplat.h"
#include "army/BloodSplatPool.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"

using engine::Vec3;
using Faction = GuyController::Faction;

namespace {

// Pairs a faction with a pointer to the pool member holding its colour, so the expected value is
// read from the pool under test through pool.*c.colour and follows whatever colour is configured
// there.
struct ColourCase {
    Faction faction;
    engine::Rgba BloodSplatPool::*colour;
};

TEST(BloodSplatTest, ASplatTakesItsFactionsColourForSpriteAndBurstsAndLiesFlatWhereTheGuyFell) {
    for (ColourCase c : {ColourCase{Faction::Bad, &BloodSplatPool::_badGuyBloodColor},
                         ColourCase{Faction::Good, &BloodSplatPool::_goodGuyBloodColor}}) {
        // A fresh world for each faction keeps the pool at one splat, so index 0 is the one just
        // placed.
        ArmyWorld world;
        BloodSplatPool& pool = *world.assets.bloodSplats;
        pool.Get(c.faction, {1.5f, -2.0f});
        ASSERT_EQ(pool.Pooled().Count(), 1u);
        BloodSplat* splat = pool.Pooled()[0];
        const engine::Rgba expected = pool.*c.colour;
        EXPECT_EQ(splat->Node().Position(), (Vec3{1.5f, -2.0f, 0}));
        EXPECT_EQ(splat->_bloodSprite->color, expected);
        // An empty burst list would skip the loop below and pass without comparing a single
        // colour.
        ASSERT_FALSE(splat->_bloodFX.empty());
        for (auto& fx : splat->_bloodFX) {
            EXPECT_EQ(fx->StartColor(), expected);
            EXPECT_TRUE(fx->IsPlaying());
        }
        // The angle is read back from a quaternion, so the bounds of 0 and 180 degrees get a small
        // margin for rounding.
        const float turn = splat->Node().Rotation().EulerAngles().z;
        EXPECT_GE(turn, -1e-3f);
        EXPECT_LE(turn, 180.0f + 1e-3f);
    }
}

TEST(BloodSplatTest, TwoDeathsOnOneSpotLeaveTwoSplatsEachTurnedItsOwnWay) {
    ArmyWorld world;
    BloodSplatPool& pool = *world.assets.bloodSplats;
    pool.Get(Faction::Good, {0, 0});
    pool.Get(Faction::Good, {0, 0});
    ASSERT_EQ(pool.Pooled().Count(), 2u);
    EXPECT_NE(pool.Pooled()[0], pool.Pooled()[1]);
    EXPECT_NE(pool.Pooled()[0]->Node().Rotation(), pool.Pooled()[1]->Node().Rotation());
}

// The second death differs in faction, so the reused splat must be recoloured; keeping the bad
// guy's colour from its first use would fail the last check.
TEST(BloodSplatTest, AfterTheSplatsAreTakenBackTheNextDeathReusesOne) {
    ArmyWorld world;
    BloodSplatPool& pool = *world.assets.bloodSplats;
    pool.Get(Faction::Bad, {0, 0});
    BloodSplat* first = pool.Pooled()[0];
    pool.ReturnAllPooled();
    EXPECT_FALSE(first->Node().ActiveSelf());
    pool.Get(Faction::Good, {4, 4});
    EXPECT_EQ(pool.Pooled()[0], first);
    EXPECT_TRUE(first->Node().ActiveSelf());
    EXPECT_EQ(first->_bloodSprite->color, pool._goodGuyBloodColor);
}

} // namespace
