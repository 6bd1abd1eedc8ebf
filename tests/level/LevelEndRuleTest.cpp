/*
 * Tests the rule that decides when a level is over and whether it was won, by filling the good and
 * bad guy pools of a LevelWorld and calling Judge directly. The rule remembers things between
 * calls, such as having already told an outcome, so a new case needs a Reset first.
 */
#include "level/LevelEndRule.h"

#include <gtest/gtest.h>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "support/LevelWorld.h"

namespace {

class LevelEndRuleTest : public ::testing::Test {
protected:
    // Empties both pools before placing the new guys, so that survivors of an earlier case are not
    // counted. Soldiers stand at height 5 and enemies at 50, one unit apart.
    void Field(int soldiers, int enemies) {
        world.army.goodGuys->ReturnAllPooled();
        world.army.badGuys->ReturnAllPooled();
        for (int i = 0; i < soldiers; ++i)
            world.army.goodGuys->Get({static_cast<float>(i), 5, 0});
        for (int i = 0; i < enemies; ++i)
            world.army.badGuys->Get({static_cast<float>(i), 50, 0});
    }

    LevelWorld world;
    LevelEndRule rule;
};

} // namespace

TEST_F(LevelEndRuleTest, TheArmyGoneLosesEveryEnemyGoneWinsAndALevelEndsOnce) {
    struct Case {
        const char* name;
        int soldiers, enemies;
        bool withEnemies;
        bool ends, won;
        const char* reason;
    };
    const Case cases[] = {
        {"the army gone", 0, 3, true, true, false, LevelOutcome::kArmyGone},
        {"every enemy gone", 2, 0, true, true, true, ""},
        {"both gone at once is a loss", 0, 0, true, true, false, LevelOutcome::kArmyGone},
        {"both armies standing", 2, 3, true, false, false, ""},
        {"no enemies to judge by", 2, 0, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field(c.soldiers, c.enemies);
        // The rule is shared by the cases and goes silent once it has told an outcome; without
        // this the cases after the first ending would get no answer.
        rule.Reset();
        const GuyPool* enemies = c.withEnemies ? world.army.badGuys.get() : nullptr;
        // A single step of 0.02 is far below the limit of 10, so the head counts alone decide here
        // and not the lack of progress.
        const std::optional<LevelOutcome> outcome = rule.Judge(0.02f, *world.army.goodGuys, enemies, 0, 10);
        ASSERT_EQ(outcome.has_value(), c.ends);
        if (!outcome)
            continue;
        EXPECT_EQ(outcome->won, c.won);
        EXPECT_EQ(outcome->reason, c.reason);
        EXPECT_FALSE(rule.Judge(0.02f, *world.army.goodGuys, enemies, 0, 10)) << "told once";
    }
}

TEST_F(LevelEndRuleTest, AFallenFrontLeftStillLosesAsCannotGoOn) {
    Field(1, 3);
    GuyController* soldier = *world.army.goodGuys->Pooled().begin();
    soldier->Node().SetPosition({0, 10, 0});
    EXPECT_FALSE(rule.Judge(0.5f, *world.army.goodGuys, world.army.badGuys.get(), 0, 1));
    soldier->Node().SetPosition({0, 5, 0}); // the leaders died; a straggler is left far below
    EXPECT_FALSE(rule.Judge(0.5f, *world.army.goodGuys, world.army.badGuys.get(), 0, 1));
    // The limit is 1 and a step is 0.5. The drop of the front from 10 to 5 must not buy the army
    // fresh time: had the second call restarted the clock, this third one would stand at 0.5 and
    // stay silent.
    const std::optional<LevelOutcome> outcome =
        rule.Judge(0.5f, *world.army.goodGuys, world.army.badGuys.get(), 0, 1);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->won);
    EXPECT_EQ(outcome->reason, LevelOutcome::kCannotGoOn);
}
