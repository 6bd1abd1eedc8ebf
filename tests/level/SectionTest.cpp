/*
 * Builds sections through LevelWorld from made-to-order designs and checks two things: which
 * recruits a live section counts and re-arms, and which soil it cuts. Each test makes a template,
 * instantiates it as an inactive copy and then works on that copy, so changes to a template must
 * come before Instance.
 */
#include "level/Section.h"

#include <gtest/gtest.h>

#include "army/Spawner.h"
#include "level/SpawnZone.h"
#include "support/LevelWorld.h"

TEST(SectionTest, RecruitsAreCountedOverItsSpawnZonesOnceAtCreation) {
    LevelWorld world;
    struct Case {
        std::vector<int> caves;
        int recruits;
    };
    // A cave given 0 gets a hole but no spawner, so {2, 0, 5} adds up to 2 + 5 = 7.
    for (const Case& c : {Case{{}, 0}, Case{{0, 0}, 0}, Case{{3}, 3}, Case{{2, 0, 5}, 7}}) {
        Section* section = world.Instance(world.Template("S", 10, c.caves));
        EXPECT_EQ(section->NeutralGuyCount(), c.recruits);
    }
    EXPECT_FLOAT_EQ(Section().Height(), 20.0f) << "an unchanged section is 20 tall";
    EXPECT_FLOAT_EQ(Section::Width, 7.0f);
}

TEST(SectionTest, ASpawnerInactiveAtCollectionIsNeverCountedNorReArmed) {
    LevelWorld world;
    Section* sectionTemplate = world.Template("S", 10, {3});
    std::vector<Spawner*> recruits;
    sectionTemplate->Node().GetComponentsInChildren<Spawner>(recruits);
    // Switched off on the template, so the copy is created with this spawner already inactive and
    // counts 3 - 1 = 2.
    recruits[0]->Node().SetActive(false);
    Section* section = world.Instance(sectionTemplate);
    EXPECT_EQ(section->NeutralGuyCount(), 2);

    recruits.clear();
    // The copy and one of its spawners are inactive; passing true makes the search return them as
    // well.
    section->Node().GetComponentsInChildren<Spawner>(recruits, true);
    ASSERT_EQ(recruits.size(), 3u);
    recruits[1]->Node().SetActive(false);
    section->ResetSpawnZones();
    EXPECT_FALSE(recruits[0]->Node().ActiveSelf()) << "never collected";
    EXPECT_TRUE(recruits[1]->Node().ActiveSelf()) << "re-armed";
}

TEST(SectionTest, ClipCutsTheShapesWhereTheSectionStandsAndNothingElse) {
    LevelWorld world;
    Section* section = world.Instance(world.Template("S", 10, {0}));
    section->Node().SetActive(true);
    section->Node().SetPosition({0, 20, 0});
    // The section's centre is at y = 20 and its lower edge at 15; the first cave lies 1.2 above
    // that, at 16.2. With radius 1, a point 2 higher, at 18.2, is still soil.
    const engine::Vec2 cave{0, 20 - 5 + 1.2f};
    section->Clip(*world.terrain);
    EXPECT_FALSE(world.SoilAt(cave));
    EXPECT_TRUE(world.SoilAt(cave + engine::Vec2{0, 2}));
    EXPECT_TRUE(world.SoilAt({0, 10})) << "the earlier place is untouched";

    world.terrain->ResetBlocks();
    Section* bare = world.Instance(world.Template("Bare", 10));
    bare->Node().SetActive(true);
    bare->Node().SetPosition({0, 20, 0});
    bare->Clip(*world.terrain);
    // Probes the full height of the section, 20 - 5 to 20 + 5, since a design without caves must
    // cut nothing.
    for (float y = 15; y <= 25; y += 0.5f)
        EXPECT_TRUE(world.SoilAt({0.1f, y}));
}
