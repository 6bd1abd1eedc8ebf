/*
 * Tests the advert kind of level: its layout, the death screen and restart, the section supply and
 * the touch hand. The fixture's Build wires camera, spawn points and manager into a detached tree
 * over the shared LevelWorld and adopts it into the scene as its last step; ticks of 0.02 then
 * drive the level. The supply and hand tests leave Build out and set up nodes of their own.
 */
#include <gtest/gtest.h>

#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "army/GuySpawn.h"
#include "commons/controls/TouchManager.h"
#include "engine/render/Camera.h"
#include "feedback/ArmyFollow.h"
#include "level/AdHand.h"
#include "level/AdLevelManager.h"
#include "level/AdSectionManager.h"
#include "support/LevelWorld.h"

namespace {

// An instance carries the node name of its template, so the names show which template each section
// came from and in what order.
std::vector<std::string> Names(const std::vector<Section*>& sections) {
    std::vector<std::string> names;
    for (const Section* s : sections)
        names.push_back(s->Node().Name());
    return names;
}

class AdvertTest : public ::testing::Test {
protected:
    // An advert level of `zones` zones with `perZone` sections before each, from P, Q, R.
    AdLevelManager* Build(int zones, int perZone) {
        auto root = std::make_unique<engine::SceneNode>("Advert");
        engine::SceneNode* cameraNode = root->CreateChild("Camera");
        cameraNode->SetPosition({0, -3, -16});
        cameraNode->AddComponent<engine::Camera>();
        follow = cameraNode->AddComponent<ArmyFollow>();
        follow->_army = world.army.goodGuys.get();
        follow->_maxSpeed = 10;
        death = root->CreateChild("DeathScreen");
        spawns = root->CreateChild("Spawns");
        // Two points, so the tests expect an army of two.
        for (float x : {-0.5f, 0.5f}) {
            engine::SceneNode* point = spawns->CreateChild("Spawn");
            point->SetPosition({x, 4, 0});
            auto* spawn = point->AddComponent<GuySpawn>();
            spawn->_pool = world.army.goodGuys.get();
            // The manager gets these same points through _debugSpawns and one guy per point is
            // expected, so a point must not also spawn by itself at creation.
            spawn->_spawnOnCreation = false;
        }
        auto* manager = root->AddComponent<AdLevelManager>();
        // Cannot be set with the other follow fields above, because the manager component does not
        // exist before this point.
        follow->_levelManager = manager;
        manager->_deathScreen = death;
        manager->_guys = world.army.goodGuys.get();
        manager->_badGuys = world.army.badGuys.get();
        manager->_debugSpawns = spawns;
        manager->_blood = world.army.bloodSplats.get();
        manager->_battleZoneBadGuysCount = 4;
        // The order of this list is the order in which sections appear: P, Q, R, then P again.
        for (const char* name : {"P", "Q", "R"})
            manager->_sectionTemplates.push_back(world.Template(name, 10, {1}));
        manager->_terrain = world.terrain;
        manager->_battleZoneTemplate = world.army.battleZones->ObjectTemplate();
        manager->_battleZoneCount = zones;
        manager->_betweenSectionsCount = perZone;
        manager->_beginLevelPos = {1, 0, 0};
        // Adopted last, so that the components come alive with their references already set.
        // Ownership moves to the scene but the nodes stay where they are, which keeps the
        // fixture's raw pointers and the returned manager usable.
        world.scene.Adopt(std::move(root));
        return manager;
    }

    LevelWorld world;
    ArmyFollow* follow = nullptr;
    engine::SceneNode* death = nullptr;
    engine::SceneNode* spawns = nullptr;
};

} // namespace

TEST_F(AdvertTest, SectionsAreMadeInTurnAndLaidOutLikeANormalLevel) {
    AdLevelManager* manager = Build(2, 2);
    // One tick is enough for all four sections and both zones of the first level; after a Restart
    // the pieces are spread over frames instead.
    world.scene.Tick(0.02f);
    EXPECT_EQ(Names(manager->Sections()), (std::vector<std::string>{"P", "Q", "R", "P"}));
    // Sections are 10 high and centred on their slots, so the first pair sits at 5 and 15. The
    // second pair is the same shifted by 34: 20 for the first pair and 14 for the zone between
    // them.
    const float expected[] = {5, 15, 5 + 20 + 14, 15 + 20 + 14};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(manager->Sections()[i]->Node().Position(), (engine::Vec3{1, expected[i], 0}))
            << "section " << i;
    ASSERT_EQ(manager->BattleZones().size(), 2u);
    // The first zone fills 20 to 34, centre 27; the second starts on top of the section ending at
    // 54, centre 54 + 7 = 61.
    EXPECT_EQ(manager->BattleZones()[0]->Node().Position(), (engine::Vec3{1, 27, 0}));
    EXPECT_EQ(manager->BattleZones()[1]->Node().Position(), (engine::Vec3{1, 61, 0}));
    for (BattleZone* zone : manager->BattleZones())
        EXPECT_EQ(zone->TotalBadGuys(), 4);
    EXPECT_EQ(world.army.goodGuys->Pooled().Count(), 2u) << "one guy per spawn point";
}

TEST_F(AdvertTest, TheDeathScreenComesWithTheLastSoldierAndStaysUntilRestart) {
    AdLevelManager* manager = Build(1, 1);
    // Taken before the first tick, while the camera still stands where Build put it; Restart has
    // to bring it back exactly here.
    const engine::Vec3 cameraStart = follow->Node().Position();
    world.scene.Tick(0.02f);
    EXPECT_FALSE(death->ActiveSelf());
    for (int i = 0; i < 30; ++i)
        world.scene.Tick(0.02f);

    world.army.goodGuys->Return(world.army.goodGuys->Pooled()[0]);
    world.scene.Tick(0.02f);
    EXPECT_FALSE(death->ActiveSelf()) << "one soldier is still there";
    // Index 0 again is the other soldier: the first one left the pooled list when it was returned.
    world.army.goodGuys->Return(world.army.goodGuys->Pooled()[0]);
    world.scene.Tick(0.02f);
    EXPECT_TRUE(death->ActiveSelf());
    world.scene.Tick(0.02f);
    EXPECT_TRUE(death->ActiveSelf());

    // Leaves three of the four enemies handed out, so the later count of 4 can tell a clean
    // restart from one that adds four new enemies to the leftovers, which would give 7.
    world.army.badGuys->Return(world.army.badGuys->Pooled()[0]);
    follow->Node().SetPosition({0, 30, -16});
    manager->Restart();
    EXPECT_FALSE(death->ActiveSelf());
    EXPECT_EQ(follow->Node().Position(), cameraStart);
    EXPECT_EQ(world.army.goodGuys->Pooled().Count(), 2u) << "the army stands in its cave at once";
    // The rest of the level comes one piece a frame.
    int frames = 0;
    // The limit of 10 makes a level that does not complete fail on the frame count instead of
    // hanging the test.
    for (; !manager->LevelComplete() && frames < 10; ++frames)
        world.scene.Tick(0.02f);
    EXPECT_EQ(frames, 1) << "one zone after the section holding the cave";
    EXPECT_FALSE(death->ActiveSelf());
    EXPECT_EQ(manager->BattleZones()[0]->TotalBadGuys(), 4);
    EXPECT_EQ(world.army.badGuys->Pooled().Count(), 4u) << "the old enemies went back before the new ones";
    EXPECT_EQ(world.army.goodGuys->Pooled().Count(), 2u);
}

TEST_F(AdvertTest, TheAdvertSupplyServesNewInstancesInListOrderAndDestroysReturns) {
    engine::SceneNode* node = world.scene.CreateNode("Supply");
    auto* supply = node->AddComponent<AdSectionManager>();
    supply->AdSections = {world.Template("P", 10), world.Template("Q", 10)};
    // Three sections before each zone and one zone, whatever the level number, so a request yields
    // three sections and the two templates wrap round to P.
    supply->_defaultData = {3, 1};
    EXPECT_EQ(supply->GetLevelData(1), (LevelData{3, 1}));
    EXPECT_EQ(supply->GetLevelData(40), (LevelData{3, 1}));
    std::vector<Section*> first, second;
    supply->GetSections(2, first);
    supply->GetSections(2, second);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"P", "Q", "P"}));
    EXPECT_NE(first[0], second[0]) << "every request makes new instances";
    EXPECT_FALSE(first[0]->Node().IsTemplate());
    supply->Return(first);
    for (Section* s : first)
        EXPECT_FALSE(s->IsAlive());
}

TEST_F(AdvertTest, TheHandFollowsTheFingerWhileItTouches) {
    engine::SceneNode* root = world.scene.CreateNode("Ui");
    root->AddComponent<engine::Camera>();
    auto* touch = root->AddComponent<Thornvale::Commons::Controls::TouchManager>();
    engine::SceneNode* handNode = root->CreateChild("Hand");
    auto handTree = std::make_unique<engine::SceneNode>("AdHand");
    auto* hand = handTree->AddComponent<AdHand>();
    // The hand is assembled in a detached tree because it hides its node at creation, and so needs
    // the node assigned before Adopt.
    hand->_input = touch;
    hand->_hand = handNode;
    world.scene.Adopt(std::move(handTree));
    EXPECT_FALSE(handNode->ActiveSelf()) << "hidden at creation";

    engine::Input& input = world.scene.GetInput();
    const std::pair<engine::TouchPhase, engine::Vec2> frames[] = {{engine::TouchPhase::Began, {100, 200}},
                                                                  {engine::TouchPhase::Moved, {150, 260}}};
    for (auto [phase, pixel] : frames) {
        // Each frame replaces the touch of finger 0 instead of adding a second one beside it.
        input.ClearTouches();
        input.SetTouch({0, phase, pixel});
        world.scene.Tick(0.02f);
        EXPECT_TRUE(handNode->ActiveSelf());
        EXPECT_EQ(handNode->Position().XY(), pixel);
    }
    input.ClearTouches();
    // The touch is still reported in this frame, with a position; it is the Ended phase that must
    // hide the hand.
    input.SetTouch({0, engine::TouchPhase::Ended, {150, 260}});
    world.scene.Tick(0.02f);
    EXPECT_FALSE(handNode->ActiveSelf());
}
