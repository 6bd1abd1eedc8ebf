/*
 * Tests the supply that decides which sections a level is made of. A table gives the level's
 * shape, PickTemplates turns seed and level into template indices by weight, first level and
 * fitness to open, and GetSections hands out pooled instances for them, which Return takes back.
 * Level 1 skips the picking and gets the one tutorial section. The fixture's Create must run
 * before the supply is used, and the last test checks how LevelData turns recruits and army into
 * enemies.
 */
#include "level/SectionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "army/BattleZonePool.h"
#include "level/LevelManager.h"
#include "support/LevelWorld.h"
#include "support/LogCapture.h"

namespace {

class SectionManagerTest : public ::testing::Test {
protected:
    // The supply (and a level manager on the same node) with three templates; created last, as
    // the scene creates it, once its designer values are set.
    void Create() {
        auto node = std::make_unique<engine::SceneNode>("Builder");
        supply = node->AddComponent<SectionManager>();
        supply->_levelData = rows;
        supply->_defaultData = {2, 3};
        supply->_tutorialSection = world.Template("Tutorial", 10, {6});
        for (const char* name : {"P", "Q", "R"})
            supply->_sections.push_back(world.Template(name, 10, {1}));
        manager = node->AddComponent<LevelManager>();
        manager->_terrain = world.terrain;
        manager->_battleZonePool = world.army.battleZones.get();
        manager->_finalZone = world.finalZone;
        // At adoption the supply replaces its tutorial template by an instance, so the template
        // has to be assigned by then. Seed, weights and the other picking rules are read at each
        // pick, and tests may change them afterwards.
        world.scene.Adopt(std::move(node));
    }

    LevelWorld world;
    // Deliberately unsorted: a row serves levels up to its number and the first match wins. Level
    // 3 therefore gets {1, 2} from the row for 5, and the row for 3 is not reached at all.
    std::vector<SectionManager::LevelDataContainer> rows{{5, {1, 2}}, {3, {2, 2}}, {9, {3, 1}}};
    SectionManager* supply = nullptr;
    LevelManager* manager = nullptr;
};

} // namespace

TEST_F(SectionManagerTest, TheTableIsSearchedInOrderAndLevelOneIsTheTutorial) {
    Create();
    struct Case {
        int level;
        LevelData shape;
    };
    // Level 1 and below have the tutorial's shape of one section and one zone; level 10 is past
    // the last row and falls back to the default {2, 3}.
    for (const Case& c : {Case{-3, {1, 1}}, Case{1, {1, 1}}, Case{2, {1, 2}}, Case{3, {1, 2}},
                          Case{5, {1, 2}}, Case{6, {3, 1}}, Case{9, {3, 1}}, Case{10, {2, 3}}}) {
        EXPECT_EQ(supply->GetLevelData(c.level), c.shape) << "level " << c.level;
    }
}

TEST_F(SectionManagerTest, TheTutorialLevelDrawsNothingAndPlacesTheTutorialSectionAndTheFinalZone) {
    Create();
    Section* tutorial = supply->TutorialSection();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->Node().IsTemplate()) << "the template was replaced by its one instance";
    EXPECT_FALSE(tutorial->Node().ActiveSelf());

    engine::Random::Seed(11);
    std::vector<Section*> sections;
    supply->GetSections(1, sections);
    // The next number after the request has to be the first one of seed 11. Had the request drawn
    // anything, this would be a later number of the sequence and differ from the one drawn after
    // seeding again.
    const std::uint32_t next = engine::Random::NextUInt();
    engine::Random::Seed(11);
    EXPECT_EQ(engine::Random::NextUInt(), next) << "no random draw for the tutorial";
    EXPECT_EQ(sections, std::vector<Section*>{tutorial});

    manager->BuildLevel(1, 25);
    EXPECT_EQ(manager->Sections(), std::vector<Section*>{tutorial});
    EXPECT_TRUE(tutorial->Node().ActiveSelf());
    ASSERT_EQ(manager->BattleZones().size(), 1u);
    EXPECT_EQ(manager->BattleZones()[0], world.finalZone);
    // The army of 25 adds nothing here, because the first zone of a level gets the recruits alone.
    EXPECT_EQ(world.finalZone->TotalBadGuys(), 6) << "the tutorial's recruits";

    // Moving on to another level is what makes the manager hand the tutorial section back.
    manager->BuildLevel(2, 25);
    EXPECT_FALSE(tutorial->Node().ActiveSelf()) << "handed back: deactivated";
}

TEST_F(SectionManagerTest, SectionsComeFromPoolsAndGoBackToThem) {
    Create();
    std::vector<Section*> sections;
    // Level 10 uses the default shape: two sections before each of three zones, six in all.
    supply->GetSections(10, sections);
    ASSERT_EQ(sections.size(), 6u);
    std::set<std::string> kinds;
    for (Section* s : sections) {
        EXPECT_FALSE(s->Node().ActiveSelf()) << "handed out inactive; the builder activates them";
        kinds.insert(s->Node().Name());
    }
    EXPECT_EQ(std::set<Section*>(sections.begin(), sections.end()).size(), 6u)
        << "each pick is its own instance";
    EXPECT_GT(kinds.size(), 1u);

    // Stands in for the builder, which activates what it places; otherwise the check after Return
    // would pass without Return doing anything.
    for (Section* s : sections)
        s->Node().SetActive(true);
    supply->Return(sections);
    for (Section* s : sections)
        EXPECT_FALSE(s->Node().ActiveSelf());
    std::vector<Section*> again;
    supply->GetSections(10, again);
    // Per template, returned instances go out again before any new one is made.
    std::map<std::string, int> before, after, fresh;
    for (Section* s : sections)
        ++before[s->Node().Name()];
    for (Section* s : again) {
        ++after[s->Node().Name()];
        if (std::find(sections.begin(), sections.end(), s) == sections.end())
            ++fresh[s->Node().Name()];
    }
    // Holds for any mix the second request picks. With two P returned and three P wanted, one may
    // be new; with one wanted, none. A template without new instances reads as 0, since the map
    // creates the missing entry.
    for (auto& [name, count] : after)
        EXPECT_EQ(fresh[name], std::max(0, count - before[name])) << name;
}

TEST_F(SectionManagerTest, ASectionItDidNotHandOutIsRefusedWithAWarning) {
    Create();
    LogCapture log;
    Section* stranger = world.Instance(world.Template("Stranger", 10));
    stranger->Node().SetActive(true);
    // A refused section is left untouched, so it is still active afterwards.
    supply->Return(stranger);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Section not created by this level manager"));
    EXPECT_TRUE(stranger->Node().ActiveSelf());

    std::vector<Section*> sections;
    supply->GetSections(4, sections);
    supply->Return(sections[0]);
    // Without this the warning about the stranger would satisfy the check for the second return.
    log.Clear();
    supply->Return(sections[0]);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Section not created by this level manager"))
        << "a section handed back twice";
}

TEST_F(SectionManagerTest, WithoutTemplatesALevelIsEmptyInsteadOfACrash) {
    // Create is left out, so the supply has neither templates nor table. Level 4 is used because
    // level 1 would take the tutorial's path instead of the picking.
    auto node = std::make_unique<engine::SceneNode>("Builder");
    supply = node->AddComponent<SectionManager>();
    world.scene.Adopt(std::move(node));
    std::vector<Section*> sections;
    supply->GetSections(4, sections);
    EXPECT_TRUE(sections.empty());
}

TEST_F(SectionManagerTest, ALevelsSectionsComeFromTheSeedAndTheLevelAlone) {
    Create();
    supply->_seed = 42;
    // The picks are indices into _sections, one for each of the six slots of the default shape.
    const std::vector<int> twelve = supply->PickTemplates(12);
    ASSERT_EQ(twelve.size(), 6u);
    // Whatever was built or drawn before, and whatever the global generator holds.
    for (int level : {2, 7, 30})
        supply->PickTemplates(level);
    // Disturbs the global generator, to show that the picks draw from a sequence of their own that
    // starts afresh from seed and level with each call.
    engine::Random::Seed(999);
    EXPECT_EQ(supply->PickTemplates(12), twelve);
    supply->_seed = 43;
    EXPECT_NE(supply->PickTemplates(12), twelve) << "another seed, other sections";
}

TEST_F(SectionManagerTest, TemplatesArePickedByWeightFromTheirFirstLevelOn) {
    Create();
    // The three lists run parallel to _sections: P, Q, R. A weight of 0 shuts R out, although its
    // first level would admit it.
    supply->_weights = {1, 3, 0};
    supply->_firstLevels = {2, 20, 2};
    std::map<int, int> early, late;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        supply->_seed = seed;
        for (int index : supply->PickTemplates(10))
            ++early[index];
        for (int index : supply->PickTemplates(25))
            ++late[index];
    }
    EXPECT_EQ(early.size(), 1u) << "before level 20 only P is open (R weighs nothing)";
    EXPECT_EQ(late.count(2), 0u);
    // Q weighs three times P: about 3 of every 4 picks (1200 picks in all).
    EXPECT_NEAR(static_cast<double>(late[1]) / (late[0] + late[1]), 0.75, 0.05);
}

TEST_F(SectionManagerTest, OnlyATemplateThatMayOpenALevelIsPickedFirstAndTheLaterPicksStayAsTheyWere) {
    Create();
    // Recorded before the opening rule is set, with the seed as index, to serve as the reference
    // for the restricted picks.
    std::vector<std::vector<int>> unrestricted;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        supply->_seed = seed;
        unrestricted.push_back(supply->PickTemplates(30));
    }
    supply->_opensLevels = {false, true, false};
    std::map<int, int> firsts;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        supply->_seed = seed;
        const std::vector<int> picks = supply->PickTemplates(30);
        // The comparison below walks the reference by the length of picks, so a shorter reference
        // would be read past its end.
        ASSERT_EQ(picks.size(), unrestricted[seed].size());
        ++firsts[picks.front()];
        // The first pick may change but must use up the same amount of randomness as before.
        // Drawing again until an allowed template comes up would shift the later picks.
        EXPECT_TRUE(std::equal(picks.begin() + 1, picks.end(), unrestricted[seed].begin() + 1))
            << "seed " << seed;
    }
    EXPECT_EQ(firsts.size(), 1u);
    EXPECT_EQ(firsts.count(1), 1u) << "only Q may open a level";
    // None may: the rule gives way rather than leave the level without a first section.
    supply->_opensLevels = {false, false, false};
    supply->_seed = 7;
    EXPECT_EQ(supply->PickTemplates(30), unrestricted[7]);
}

TEST(LevelDataTest, ZonesAreFilledByTheCurveOrByTheirOwnCounts) {
    LevelData shape(2, 3);
    struct Case {
        EnemyCurve curve;
        std::vector<int> counts;
        int zone, recruits, army, enemies;
    };
    const Case cases[] = {
        {{}, {}, 0, 7, 25, 7}, // the long-standing curve: recruits, then + army / 1.25
        {{}, {}, 2, 4, 25, 44},
        {{}, {}, 2, 4, 12, 22},   // 12 / 1.25 truncates to 9
        {{}, {}, 2, 90, 25, 100}, // never above 100
        {{0.5f, 0.4f, 100}, {}, 1, 9, 25, 14},
        {{1, 0.8f, 30}, {}, 2, 20, 25, 30}, // the curve's own ceiling
        {{}, {5, 60}, 1, 0, 25, 60},        // counts given zone by zone
        {{}, {5, 60}, 2, 4, 25, 44},        // past the counts, the curve
    };
    for (const Case& c : cases) {
        // Both fields are set for each case, as the shape is shared and would otherwise carry over
        // the counts of the case before.
        shape._enemies = c.curve;
        shape._zoneEnemies = c.counts;
        EXPECT_EQ(shape.ZoneEnemies(c.zone, c.recruits, c.army), c.enemies)
            << "zone " << c.zone << ", recruits " << c.recruits << ", army " << c.army;
    }
    // Without an army of its own the level takes the one passed in; once _army is set, that value
    // wins.
    EXPECT_EQ(shape.Army(25), 25);
    shape._army = 40;
    EXPECT_EQ(shape.Army(25), 40);
}
