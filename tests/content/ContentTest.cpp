/*
 * Checks the shipped content as a whole, first by arithmetic on the data and then by building
 * worlds from it. The helpers reduce the data to the shapes and extremes that the sums need: each
 * level shape, the tallest section, the fewest recruits. If those hold, milder mixes of sections
 * hold too. The later tests build real levels, the advert scene and both modes' physics through
 * GameWorld.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "content/SectionPlaces.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/ShippedContent.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "level/AdLevelManager.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "support/GameWorld.h"

namespace {

const GameData& Data() {
    return ShippedContent::Data();
}

// 1 x 1 is added by hand, beside the default shape and the table's rows. A shape may occur twice,
// which only repeats its check.
std::vector<LevelData> AllShapes() {
    std::vector<LevelData> shapes{{1, 1}, Data().levels.defaultData};
    for (const auto& row : Data().levels.table)
        shapes.push_back(row.Data);
    return shapes;
}

// Starts from the tutorial section, which is not among the templates.
float TallestSection() {
    float tallest = Data().sections.tutorial.height;
    for (const SectionData& d : Data().sections.templates)
        tallest = std::max(tallest, d.height);
    return tallest;
}

// Starts from 2^30, above any real count, and would return that if there were no templates. The
// tutorial's recruits are not counted.
int FewestRecruits() {
    int fewest = 1 << 30;
    for (const SectionData& d : Data().sections.templates)
        fewest = std::min(fewest, d.Recruits());
    return fewest;
}

} // namespace

TEST(ContentTest, EveryLevelShapeFitsInTheSoil) {
    const TerrainData& soil = Data().terrain;
    // Half the wider piece plus 0.5 must fit in half the soil, which leaves 0.5 on either side: a
    // piece 10 wide needs soil at least 11 wide.
    EXPECT_LE(std::max(Section::Width, BattleZone::Width) * 0.5f + 0.5f, soil.Width() * 0.5f)
        << "soil beside every piece";
    EXPECT_GE(Data().sections.start.y - Data().sections.start.radius, soil.bottom + 1.0f);
    for (const LevelData& shape : AllShapes()) {
        // Worst case: the column is measured as if every section were the tallest one, and must
        // still end 1 below the soil's top.
        EXPECT_LE(ContentLoader::ColumnHeight(shape, TallestSection()), soil.Top() - 1.0f)
            << shape.InterSectionsCount() << " x " << shape.BattleZonesCount();
    }
}

TEST(ContentTest, EveryLevelShapeGivesTheArmyMoreHealthThanTheEnemy) {
    // Contact wears both sides down alike, so a level can be won when the army's soldiers (the
    // starting army and every recruit) last longer in all than the zones' enemies.
    const int start = Data().sections.start.army;
    // Each zone after the first holds this many more enemies than the one before, rounded down: a
    // starting army of 20 gives 16.
    const int reinforcement = static_cast<int>(static_cast<float>(start) / 1.25f);
    const int recruits = FewestRecruits();
    const SoldierData& soldier = Data().army.soldier;
    for (const LevelData& shape : AllShapes()) {
        const int perZone = recruits * shape.InterSectionsCount();
        int enemies = 0;
        // Capped at 100 a zone. With a start of 20, 10 recruits a section and a 2 x 2 shape,
        // perZone is 20, the enemies are 20 + 36 = 56 and the army is 20 + 40 = 60. At 15 % margin
        // the soldiers must then last over 64.4 / 60, about 1.07 times as long as the enemies.
        for (int i = 0; i < shape.BattleZonesCount(); ++i)
            enemies += std::min(100, perZone + i * reinforcement);
        const float army = static_cast<float>(start + perZone * shape.BattleZonesCount());
        EXPECT_GT(army * soldier.good.maxTimeInCombat, 1.15f * enemies * soldier.bad.maxTimeInCombat)
            << shape.InterSectionsCount() << " x " << shape.BattleZonesCount();
    }
}

TEST(ContentTest, SectionsHaveCavesAndTunnelsWithTheirRecruitsInside) {
    ASSERT_GE(Data().sections.templates.size(), 5u);
    int withTunnels = 0;
    std::vector<const SectionData*> designs{&Data().sections.tutorial};
    for (const SectionData& d : Data().sections.templates)
        designs.push_back(&d);
    for (const SectionData* d : designs) {
        SCOPED_TRACE(d->name);
        withTunnels += d->boxes.empty() ? 0 : 1;
        for (const SpawnerData& spawner : d->spawners) {
            // Checks each place where the spawner stands a recruit, with a soldier's radius of
            // clearance, not just the spawner's own position.
            for (engine::Vec2 p : SectionPlaces::RecruitPlaces(spawner, Data().army.recruit.spacing))
                EXPECT_TRUE(SectionPlaces::InOpenAir(*d, p, Data().army.soldier.radius))
                    << "a recruit stands in a cave";
        }
        EXPECT_GT(d->Recruits(), 0);
    }
    EXPECT_GE(withTunnels, 2);
}

TEST(ContentTest, BuiltLevelsStayInsideTheSoil) {
    GameWorld world;
    world.Frames(1);
    const float top = Data().terrain.Top();
    // All ten levels are built one after another in the same world, so anything a build leaves
    // behind or fails to switch back on shows up in the next.
    for (int level = 1; level <= 10; ++level) {
        world.content->levelManager->BuildLevel(level, Data().sections.start.army);
        const BattleZone* last = world.content->levelManager->BattleZones().back();
        EXPECT_LE(last->Node().Position().y + BattleZone::Height * 0.5f, top) << "level " << level;
        EXPECT_EQ(last, world.content->finalZone);
        for (const Section* s : world.content->levelManager->Sections())
            EXPECT_TRUE(s->Node().ActiveInHierarchy());
    }
}

TEST(ContentTest, TheAdvertSceneBuildsItsLevelAndArmy) {
    GameWorld world(false);
    world.Build(true);
    world.Frames(1);
    const GameContent& c = *world.content;
    // An ASSERT, because the manager is dereferenced below.
    ASSERT_NE(c.adLevelManager, nullptr);
    EXPECT_EQ(c.levelManager, nullptr);
    EXPECT_EQ(c.adLevelManager->BattleZones().size(), 3u);
    EXPECT_EQ(c.army.goodGuys->Pooled().Count(), static_cast<std::size_t>(Data().sections.start.army));
    EXPECT_EQ(c.army.badGuys->Pooled().Count(), 3u * 12u);
    EXPECT_FALSE(c.deathScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(c.adLevelManager->SectionHeight(), Data().sections.advertStart.height);
    for (const GuyController* guy : c.army.goodGuys->Pooled())
        EXPECT_LT(guy->Node().Position().y, 10.0f);
}

// Both modes run the world the army is tuned and tested for (the tunnelling test and the battle
// benchmark build theirs through the same army assets).
TEST(ContentTest, BothModesRunThePhysicsTheArmyIsTunedFor) {
    for (bool advert : {false, true}) {
        GameWorld world(false);
        world.Build(advert);
        EXPECT_FALSE(world.scene->Physics().ContinuousPhysics()) << (advert ? "advert" : "game");
    }
}
