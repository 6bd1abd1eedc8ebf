/*
 * Tests how a level is assembled: sections and battle zones are stacked upwards, caves are cut
 * into the soil, and zones are filled with enemies from the recruits before them. The first tests
 * drive LevelManager with a ScriptedSupply that hands out prepared sections, either through
 * BuildLevel or through BeginLevel followed by BuildNextPiece until it returns true. The later
 * ones run whole GameWorlds and compare snapshots, to show that a level built over several frames,
 * or over carved soil, equals one built at once in a fresh game.
 */
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "army/AreaSpawner.h"
#include "army/BattleZonePool.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/GameScene.h"
#include "flow/PlayerData.h"
#include "support/GameWorld.h"
#include "support/LevelWorld.h"
#include "support/LogCapture.h"
#include "terrain/TerrainWorld.h"

namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneNode* node = world.scene.CreateNode("Builder");
        supply = node->AddComponent<ScriptedSupply>();
        manager = node->AddComponent<LevelManager>();
        manager->_terrain = world.terrain;
        manager->_battleZonePool = world.army.battleZones.get();
        manager->_finalZone = world.finalZone;
        // The 99 is there to be ignored: x and z are taken over by the pieces, while their heights
        // are stacked from zero.
        manager->_beginLevelPos = {0.5f, 99.0f, 2.0f};
    }
    // Sections with the given recruits, one cave each, handed out by the supply.
    void Supply(LevelData shape, const std::vector<int>& recruits, float height = 10.0f) {
        supply->shape = shape;
        supply->toHandOut.clear();
        for (int count : recruits)
            supply->toHandOut.push_back(
                world.Instance(world.Template("S" + std::to_string(count), height, {count})));
    }
    // In zone order from the bottom up, with the final zone last.
    std::vector<int> EnemyCounts() const {
        std::vector<int> counts;
        for (BattleZone* zone : manager->BattleZones())
            counts.push_back(zone->TotalBadGuys());
        return counts;
    }

    LevelWorld world;
    ScriptedSupply* supply = nullptr;
    LevelManager* manager = nullptr;
};

} // namespace

TEST_F(LevelManagerTest, ZonesGetTheRecruitsBeforeThemPlusTheReinforcementCappedAtOneHundred) {
    struct Case {
        const char* name;
        LevelData shape;
        std::vector<int> recruits;
        int startingArmy;
        std::vector<int> enemies;
    };
    // In the first case the zones get 3 + 4 = 7, then 0 + 5 + 20 = 25, then 2 + 2 + 40 = 44, where
    // 20 is 25 / 1.25 and is added once more for each zone further up. The first zone gets no
    // reinforcement, which is why the capped case starts with 0; its second zone would get 160.
    const Case cases[] = {
        {"the worked example", {2, 3}, {3, 4, 0, 5, 2, 2}, 25, {7, 25, 44}},
        {"12 / 1.25 truncates to 9", {1, 2}, {0, 0}, 12, {0, 9}},
        {"capped", {1, 3}, {0, 0, 0}, 200, {0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Supply(c.shape, c.recruits);
        // The index in the table makes the level number, 2 to 4. It has to differ from case to
        // case, since the same number again would keep the sections of the case before.
        manager->BuildLevel(static_cast<int>(&c - cases) + 2, c.startingArmy);
        EXPECT_EQ(EnemyCounts(), c.enemies);
        ASSERT_FALSE(manager->BattleZones().empty());
        EXPECT_EQ(manager->BattleZones().back(), world.finalZone) << "the last zone is the final zone";
        for (std::size_t i = 0; i + 1 < manager->BattleZones().size(); ++i)
            EXPECT_TRUE(world.army.battleZones->Pooled().Contains(manager->BattleZones()[i]));
        // The final zone is not a pooled one, hence one less than the number of zones.
        EXPECT_EQ(world.army.battleZones->Pooled().Count(), manager->BattleZones().size() - 1)
            << "the zones of the previous build went back to the pool";
        // Takes the enemies out of play before the next case fills its zones.
        world.army.badGuys->ReturnAllPooled();
    }
}

TEST_F(LevelManagerTest, PiecesAreStackedFromZeroEachCentredOnItsSlot) {
    supply->shape = {2, 1};
    supply->toHandOut = {world.Instance(world.Template("Tall", 20)),
                         world.Instance(world.Template("Short", 10))};
    manager->BuildLevel(3, 25);
    // Tall fills 0 to 20, centre 10; Short fills 20 to 30, centre 25; the final zone is 14 high
    // and starts at 30, centre 37.
    EXPECT_EQ(supply->toHandOut[0]->Node().Position(), (engine::Vec3{0.5f, 10, 2}));
    EXPECT_EQ(supply->toHandOut[1]->Node().Position(), (engine::Vec3{0.5f, 25, 2}));
    EXPECT_EQ(world.finalZone->Node().Position(), (engine::Vec3{0.5f, 37, 2}));
    EXPECT_TRUE(supply->toHandOut[0]->Node().ActiveSelf()) << "placed sections are activated";
}

TEST_F(LevelManagerTest, TheSameLevelKeepsItsSectionsAndANewLevelReturnsThem) {
    Supply({1, 2}, {1, 2});
    // A copy, because the second Supply call below clears the list.
    const std::vector<Section*> first = supply->toHandOut;
    manager->BuildLevel(5, 25);
    manager->BuildLevel(5, 25);
    // The second build of level 5 reuses what the manager holds, without asking the supply again
    // or giving anything back.
    EXPECT_EQ(supply->requests, 1);
    EXPECT_TRUE(supply->returned.empty());
    EXPECT_EQ(manager->Sections(), first);

    Supply({1, 2}, {3, 4});
    manager->BuildLevel(6, 25);
    EXPECT_EQ(supply->requests, 2);
    EXPECT_EQ(supply->returned, first);
    EXPECT_EQ(manager->Sections(), supply->toHandOut);
}

TEST_F(LevelManagerTest, ARebuildCutsTheSoilAgainAndReArmsTheRecruits) {
    Supply({1, 1}, {4});
    manager->BuildLevel(2, 25);
    Section* section = manager->Sections()[0];
    // The section is centred at (0.5, 5), so this is a point 1.2 above its lower edge, (0.5, 1.2),
    // inside the cave. The point beside it is 2.5 to the right, still within the section but in
    // solid ground, which shows that the cut is limited to the cave.
    const engine::Vec2 cave = section->Node().Position().XY() + engine::Vec2{0, -10 * 0.5f + 1.2f};
    const engine::Vec2 beside = cave + engine::Vec2{2.5f, 0};
    EXPECT_FALSE(world.SoilAt(cave));
    EXPECT_TRUE(world.SoilAt(beside));
    std::vector<Spawner*> recruits;
    section->Node().GetComponentsInChildren<Spawner>(recruits);
    ASSERT_EQ(recruits.size(), 4u);
    recruits[1]->Node().SetActive(false); // it released its guy

    // Fills the cave in again, so that the rebuild has to cut it anew to pass.
    world.terrain->ResetBlocks();
    EXPECT_TRUE(world.SoilAt(cave));
    // The same level number, so the section is kept and the recruits collected above are still the
    // ones in play.
    manager->BuildLevel(2, 25);
    EXPECT_FALSE(world.SoilAt(cave));
    EXPECT_TRUE(recruits[1]->Node().ActiveSelf());
}

TEST_F(LevelManagerTest, AnEmptySupplyIsReportedAndAShortOneLeavesItsMissingSlotsOut) {
    LogCapture log;
    Supply({2, 2}, {});
    manager->BuildLevel(4, 25);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Empty sections!"));
    EXPECT_EQ(manager->BattleZones().size(), 2u) << "the zones are still placed";

    // Drops the error of the empty supply, so that the count below covers the short one alone.
    log.Clear();
    Supply({2, 2}, {1, 2, 3});
    manager->BuildLevel(5, 25);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Four slots but three sections: the first zone has 1 + 2 recruits before it, the second only
    // 3, plus the reinforcement of 20.
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{3, 3 + 20}));
}

// A level written out by hand builds like one from the table: the same places, the same
// enemies; and pieces may stand where the designer puts them, with counts of the designer's own.
TEST_F(LevelManagerTest, ALevelMadeByHandBuildsLikeOneFromTheTable) {
    Supply({2, 1}, {3, 4});
    // Describe makes a plan without placing anything; the plan compares equal to the handwritten
    // one, so it holds no more than level, army and pieces can express.
    const LevelDescription fromTable = manager->Describe(3, 25, supply->toHandOut);
    LevelDescription byHand;
    byHand.level = 3;
    byHand.startingArmy = 25;
    byHand.StackSection("S3", 10, 3);
    byHand.StackSection("S4", 10, 4);
    // The 7 is 3 + 4, the recruits of the two sections; by hand the count has to be spelled out.
    byHand.StackZone(7);
    EXPECT_EQ(fromTable, byHand);

    manager->BeginLevel(byHand);
    // BuildNextPiece places one piece per call and returns true once the level is complete, so the
    // loop body stays empty.
    while (!manager->BuildNextPiece()) {
    }
    EXPECT_EQ(supply->toHandOut[0]->Node().Position(), (engine::Vec3{0.5f, 5, 2}));
    EXPECT_EQ(supply->toHandOut[1]->Node().Position(), (engine::Vec3{0.5f, 15, 2}));
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{7}));
    EXPECT_EQ(manager->BattleZones().back(), world.finalZone);

    world.army.badGuys->ReturnAllPooled();
    LevelDescription placed;
    // StackSection returns the piece it added, which can then be moved. It is moved before the
    // zones are stacked, and they follow it: the top is at 40 + 5 = 45, so the first zone is
    // centred at 45 + 7 = 52.
    placed.StackSection("S4", 10, 4).y = 40; // anywhere the designer wants it
    placed.StackZone(2);
    placed.StackZone(9);
    manager->BeginLevel(placed);
    while (!manager->BuildNextPiece()) {
    }
    // The plan names S4, which is the second section in the supply; pieces are matched by template
    // name and not by position in the list.
    EXPECT_EQ(supply->toHandOut[1]->Node().Position(), (engine::Vec3{0.5f, 40, 2}));
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{2, 9}));
    EXPECT_EQ(manager->BattleZones()[0]->Node().Position(), (engine::Vec3{0.5f, 45 + 7, 2}));
}

TEST_F(LevelManagerTest, ALevelMadeByHandWithAnUnknownTemplateLeavesTheRestOut) {
    LogCapture log;
    Supply({1, 1}, {1});
    LevelDescription level;
    level.StackSection("S1", 10, 1);
    level.StackSection("Nowhere", 10);
    level.StackSection("S1", 10, 1);
    level.StackZone(5);
    manager->BeginLevel(level);
    while (!manager->BuildNextPiece()) {
    }
    // Two pieces end up missing, Nowhere and the second S1, for which the supply has no further
    // instance, but a single error is logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the unknown template is named";
    EXPECT_EQ(manager->Sections().size(), 1u);
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{5}));
}

// The game builds a level one piece a frame, with the physics running between the pieces; the
// level must be the one a build at once gives: the same soil in every block, the same sections
// and zones in the same places, the same enemies.
namespace {

// What a built level is: the soil of every block with the chains it collides along, the pieces'
// places and the enemies of every zone (and all enemies handed out).
struct BuiltLevel {
    std::vector<ClipperLib::Paths> soil;
    std::vector<std::vector<engine::Vec2>> chains;
    std::vector<engine::Vec3> pieces;
    std::vector<int> enemies;
};

// Walks blocks, sections and zones in a fixed order, so two snapshots can be compared element by
// element. Polygons and chain points are copied out, and a later change to the terrain does not
// alter a snapshot already taken. The last number in enemies is the total in play, which would
// reveal enemies that belong to no zone.
BuiltLevel Snapshot(const GameContent& content) {
    BuiltLevel built;
    const ClippableTerrain& terrain = *content.terrain;
    for (int y = 0; y < terrain.ResolutionY(); ++y) {
        for (int x = 0; x < terrain.ResolutionX(); ++x) {
            const DestructibleBlock& block = *terrain.BlockAt(x, y);
            built.soil.push_back(block.Polygons());
            for (std::size_t i = 0; i < block.ChainCount(); ++i) {
                const auto chain = block.GetChain(i);
                built.chains.emplace_back(chain.points.begin(), chain.points.end());
            }
        }
    }
    for (const Section* section : content.levelManager->Sections())
        built.pieces.push_back(section->Node().Position());
    for (const BattleZone* zone : content.levelManager->BattleZones()) {
        built.pieces.push_back(zone->Node().Position());
        built.enemies.push_back(zone->TotalBadGuys());
    }
    built.enemies.push_back(static_cast<int>(content.army.badGuys->Pooled().Count()));
    return built;
}

void ExpectSameLevel(const BuiltLevel& got, const BuiltLevel& want) {
    // The loop indexes both lists by the wanted size, so a different number of blocks has to stop
    // the comparison here. Blocks are compared one at a time to name the one that differs.
    ASSERT_EQ(got.soil.size(), want.soil.size());
    for (std::size_t i = 0; i < want.soil.size(); ++i)
        EXPECT_EQ(got.soil[i], want.soil[i]) << "block " << i;
    EXPECT_EQ(got.chains, want.chains);
    EXPECT_EQ(got.pieces, want.pieces);
    EXPECT_EQ(got.enemies, want.enemies);
}

// The save has to be written before the world is built, so that the game starts on level 7. The
// one frame it runs already counts towards a level built in pieces.
void StartLevel7(GameWorld& world) {
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{7});
    world.Build();
    world.Frames(1);
}

// Builds all of level 7 in one call, whatever the frames before have placed. The enemies go back
// first, so that the total in the snapshot holds just those of this build.
void BuildWhole(GameWorld& world) {
    world.content->army.badGuys->ReturnAllPooled();
    world.content->levelManager->BuildLevel(7, world.content->initialGuys->Count());
}

} // namespace

TEST(LevelBuiltInPieces, EqualsTheLevelBuiltAtOnce) {
    GameWorld inPieces{false};
    StartLevel7(inPieces);
    // Starts at 1 for the frame StartLevel7 has run. A level completed in that frame would leave
    // the count at 1 and fail the check below.
    int frames = 1;
    for (; !inPieces.content->levelManager->LevelComplete(); ++frames)
        inPieces.Frames(1);
    EXPECT_GT(frames, 4) << "level 7's four sections and two zones take a frame each";

    GameWorld atOnce{false};
    StartLevel7(atOnce);
    BuildWhole(atOnce);
    ExpectSameLevel(Snapshot(*inPieces.content), Snapshot(*atOnce.content));
}

// A level's start restores only the soil the last level carved: after tunnels dug all over the
// field, and down the side, the level built again is the level a fresh game builds.
TEST(LevelBuiltInPieces, AfterACarvedLevelEqualsTheLevelOfAFreshGame) {
    GameWorld carved{false};
    StartLevel7(carved);
    BuildWhole(carved);
    ClippableTerrain& terrain = *carved.content->terrain;
    const float width = static_cast<float>(terrain.ResolutionX()) * terrain._blockSize;
    const float height = static_cast<float>(terrain.ResolutionY()) * terrain._blockSize;
    // Tunnels 7 apart, each rising by 3 from one side to the other, so that they cut through
    // blocks at varying heights instead of along a row.
    for (float y = 2.0f; y < height; y += 7.0f) {
        TestClip across = TestClip::Capsule({0.0f, y}, {width, y + 3.0f}, 0.8f); // in the terrain's frame
        terrain.ExecuteClip(across);
    }
    // Runs along the edge itself, so half of this clip lies outside the field; the outermost
    // blocks must be restored too.
    TestClip down = TestClip::Capsule({width, 0.0f}, {width, height}, 1.0f);
    terrain.ExecuteClip(down);
    // The level number is unchanged, so the sections are kept and what is tested is the soil
    // coming back around their caves.
    BuildWhole(carved);

    GameWorld fresh{false};
    StartLevel7(fresh);
    BuildWhole(fresh);
    ExpectSameLevel(Snapshot(*carved.content), Snapshot(*fresh.content));
}
