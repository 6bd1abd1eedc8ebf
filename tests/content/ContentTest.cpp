#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "content/LevelTable.h"
#include "content/SectionContent.h"
#include "content/TerrainContent.h"
#include "content/army/ArmyContent.h"
#include "level/AdLevelManager.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "support/GameWorld.h"

namespace {

std::vector<LevelData> AllShapes() {
    std::vector<LevelData> shapes{{1, 1}, LevelTable::Default()};
    for (const auto& row : LevelTable::Rows()) shapes.push_back(row.Data);
    return shapes;
}

float TallestSection() {
    float tallest = SectionContent::TutorialDesign().height;
    for (const SectionDesign& d : SectionContent::Designs()) tallest = std::max(tallest, d.height);
    return tallest;
}

int FewestRecruits() {
    int fewest = 1 << 30;
    for (const SectionDesign& d : SectionContent::Designs()) {
        int recruits = 0;
        for (const CaveDesign& cave : d.caves) recruits += cave.recruits;
        fewest = std::min(fewest, recruits);
    }
    return fewest;
}

} // namespace

TEST(ContentTest, EveryLevelShapeFitsInTheSoil) {
    const float soilHalfWidth = TerrainContent::kColumns * TerrainContent::kBlockSize * 0.5f;
    EXPECT_LE(std::max(Section::Width, BattleZone::Width) * 0.5f + 0.5f, soilHalfWidth) << "soil beside every piece";
    EXPECT_GE(SectionContent::kStartY - SectionContent::kStartCaveRadius, TerrainContent::kBottom + 1.0f);
    for (const LevelData& shape : AllShapes()) {
        EXPECT_LE(LevelTable::ColumnHeight(shape, TallestSection()), TerrainContent::Top() - 1.0f)
            << shape.InterSectionsCount() << " x " << shape.BattleZonesCount();
    }
}

TEST(ContentTest, EveryLevelShapeGivesTheArmyMoreHealthThanTheEnemy) {
    // Contact wears both sides down alike, so a level can be won when the army's soldiers (the
    // starting army and every recruit) last longer in all than the zones' enemies.
    const int start = SectionContent::kStartArmy;
    const int reinforcement = static_cast<int>(static_cast<float>(start) / 1.25f);
    const int recruits = FewestRecruits();
    for (const LevelData& shape : AllShapes()) {
        const int perZone = recruits * shape.InterSectionsCount();
        int enemies = 0;
        for (int i = 0; i < shape.BattleZonesCount(); ++i) enemies += std::min(100, perZone + i * reinforcement);
        const float army = static_cast<float>(start + perZone * shape.BattleZonesCount());
        EXPECT_GT(army * ArmyContent::kGoodGuyMaxTimeInCombat, 1.15f * enemies * ArmyContent::kBadGuyMaxTimeInCombat)
            << shape.InterSectionsCount() << " x " << shape.BattleZonesCount();
    }
}

TEST(ContentTest, SectionsHaveCavesAndTunnelsWithTheirRecruitsInside) {
    ASSERT_GE(SectionContent::Designs().size(), 5u);
    int withTunnels = 0;
    std::vector<const SectionDesign*> designs{&SectionContent::TutorialDesign()};
    for (const SectionDesign& d : SectionContent::Designs()) designs.push_back(&d);
    for (const SectionDesign* d : designs) {
        SCOPED_TRACE(d->name);
        withTunnels += d->tunnels.empty() ? 0 : 1;
        int recruits = 0;
        for (const CaveDesign& cave : d->caves) {
            recruits += cave.recruits;
            EXPECT_LE(std::fabs(cave.centre.x) + cave.radius, Section::Width * 0.5f);
            EXPECT_LE(std::fabs(cave.centre.y) + cave.radius, d->height * 0.5f);
            for (engine::Vec2 p : SectionContent::RecruitPlaces(cave)) {
                const engine::Vec2 d2 = p - cave.centre;
                EXPECT_LE(std::sqrt(d2.x * d2.x + d2.y * d2.y), cave.radius - ArmyContent::kGuyRadius)
                    << "a recruit stands inside its cave";
            }
        }
        EXPECT_GT(recruits, 0);
    }
    EXPECT_GE(withTunnels, 2);
}

TEST(ContentTest, BuiltLevelsStayInsideTheSoil) {
    GameWorld world;
    world.Frames(1);
    const float top = TerrainContent::Top();
    for (int level = 1; level <= 10; ++level) {
        world.content->levelManager->BuildLevel(level, SectionContent::kStartArmy);
        const BattleZone* last = world.content->levelManager->BattleZones().back();
        EXPECT_LE(last->Node().Position().y + BattleZone::Height * 0.5f, top) << "level " << level;
        EXPECT_EQ(last, world.content->finalZone);
        for (const Section* s : world.content->levelManager->Sections()) EXPECT_TRUE(s->Node().ActiveInHierarchy());
    }
}

TEST(ContentTest, TheAdvertSceneBuildsItsLevelAndArmy) {
    GameWorld world(false);
    world.Build(true);
    world.Frames(1);
    const GameContent& c = *world.content;
    ASSERT_NE(c.adLevelManager, nullptr);
    EXPECT_EQ(c.levelManager, nullptr);
    EXPECT_EQ(c.adLevelManager->BattleZones().size(), 3u);
    EXPECT_EQ(c.army.goodGuys->Pooled().Count(), static_cast<std::size_t>(SectionContent::kStartArmy));
    EXPECT_EQ(c.army.badGuys->Pooled().Count(), 3u * 12u);
    EXPECT_FALSE(c.deathScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(c.adLevelManager->SectionHeight(), SectionContent::kSectionHeight);
    for (const GuyController* guy : c.army.goodGuys->Pooled()) EXPECT_LT(guy->Node().Position().y, 10.0f);
}
