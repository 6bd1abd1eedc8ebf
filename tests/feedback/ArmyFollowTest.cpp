/*
 * Drives a camera rig over a small battlefield and checks how it follows the army's foremost
 * soldier. Each frame the follower takes a tracked height from the soldiers, limits it by the
 * zones not yet conquered, and glides towards a point a fixed distance above it. A finger on the
 * screen holds the camera still, and a lost front or a request to show the whole army changes its
 * target. The fixture places motionless soldiers and ticks the scene; separate tests check the
 * smoothing formula by hand and the follower inside the assembled game.
 */
#include "feedback/ArmyFollow.h"

#include <gtest/gtest.h>

#include "level/LevelAssembler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/GuyPool.h"
#include "commons/controls/TouchManager.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/GameScene.h"
#include "engine/render/Camera.h"
#include "flow/PlayerData.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelManager.h"
#include "support/GameWorld.h"
#include "support/LevelWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The zones the test lays out, handed to the camera as a level builder would.
class ZoneList : public ABattleZoneSource {
    ENGINE_COMPONENT(ZoneList)
public:
    std::vector<BattleZone*> zones;
    const std::vector<BattleZone*>& BattleZones() const override { return zones; }
    LevelAssembler& Assembler() override { return level; }
    // Here only because the interface asks for an assembler; the tests lay out their zones
    // themselves.
    LevelAssembler level;
};

class ArmyFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rig is wired while still outside the scene and adopted afterwards, so hooks that run
        // on entry find the fields set.
        auto rig = std::make_unique<engine::SceneNode>("Rig");
        rig->SetPosition(start);
        rig->AddComponent<engine::Camera>();
        touch = rig->AddComponent<Thornvale::Commons::Controls::TouchManager>();
        follow = rig->AddComponent<ArmyFollow>();
        follow->_input = touch;
        follow->_army = world.army.goodGuys.get();
        // High enough not to hold the camera back over these distances; tests that need it to lag
        // set 50 instead.
        follow->_maxSpeed = 1000;
        follow->_distance = 2;
        ZoneList* source = rig->AddComponent<ZoneList>();
        follow->_levelManager = source;
        world.scene.Adopt(std::move(rig));
        // Nearest zone first, the order in which the army meets them. The list is filled after the
        // rig has been adopted but before the first Tick.
        for (float y : {40.0f, 60.0f}) {
            BattleZone* zone = world.scene.Instantiate(*world.army.battleZones->ObjectTemplate());
            zone->Node().SetPosition({0, y, 0});
            zone->Init(0, *world.terrain);
            source->zones.push_back(zone);
        }
        zones = source->zones;
    }
    // A soldier that stays where it is put.
    GuyController* Soldier(float y) {
        GuyController* guy = world.army.goodGuys->Get(engine::Vec3{0, y, 0});
        guy->_maxSpeed = 0;
        guy->ResetGuy();
        return guy;
    }
    // Frames until the zone's next target update has seen the soldier standing in it.
    void Conquer(BattleZone* zone) {
        // This soldier stays in the zone afterwards and counts as part of the army; a test that
        // needs an exact army has to return it.
        Soldier(zone->Node().Position().y);
        for (int i = 0; i < 20 && !zone->Conquered(); ++i)
            world.scene.Tick(kDt);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(zone->Conquered());
    }
    float CameraY() const { return follow->Node().Position().y; }

    LevelWorld world;
    // An x off the centre and a distinct z, so that a follower moving anything but y would be
    // noticed.
    const engine::Vec3 start{0.5f, -3.0f, -16.0f};
    Thornvale::Commons::Controls::TouchManager* touch = nullptr;
    ArmyFollow* follow = nullptr;
    std::vector<BattleZone*> zones;
};

} // namespace

TEST_F(ArmyFollowTest, TheFirstUnconqueredZoneCapsTheArmyUntilItFalls) {
    Soldier(50);
    world.scene.Tick(kDt);
    // The soldier at 50 is past the zone at 40, so the cap 40 - 3 = 37 wins.
    EXPECT_FLOAT_EQ(follow->MaxY(), 37) << "3 below the ordinary zone";
    Conquer(zones[0]);
    // With the first zone fallen the cap is 60 - 5 = 55, which leaves 50 untouched.
    EXPECT_FLOAT_EQ(follow->MaxY(), 50);

    GuyController* ahead = Soldier(70);
    world.scene.Tick(kDt);
    EXPECT_FLOAT_EQ(follow->MaxY(), 55) << "5 below the last zone";
    world.army.goodGuys->Return(ahead);
    Conquer(zones[1]);
    Soldier(70);
    float highest = CameraY();
    for (int i = 0; i < 240; ++i) {
        world.scene.Tick(kDt);
        // The highest point is kept for every frame, because an overshoot that settles back would
        // not show in the final position.
        highest = std::max(highest, CameraY());
    }
    EXPECT_FLOAT_EQ(follow->MaxY(), 70);
    // The tracked height goes on to 70, but the camera stops at the last zone's 60 plus the
    // distance of 2, not at 72.
    EXPECT_NEAR(CameraY(), 60 + 2, 1e-3f);
    EXPECT_LE(highest, 60 + 2) << "never beyond the last zone";
    EXPECT_FLOAT_EQ(follow->Node().Position().x, start.x);
    EXPECT_FLOAT_EQ(follow->Node().Position().z, start.z);
}

TEST_F(ArmyFollowTest, TheTrackedHeightNeverDropsAndInitSendsTheCameraHome) {
    Conquer(zones[0]);
    GuyController* leader = Soldier(52);
    world.scene.Tick(kDt);
    world.army.goodGuys->Return(leader); // it died
    world.scene.Tick(kDt);
    // The conqueror at 40 is the foremost soldier left, yet the height reached earlier stays.
    EXPECT_FLOAT_EQ(follow->MaxY(), 52);
    EXPECT_GT(CameraY(), start.y);

    follow->Init();
    EXPECT_EQ(follow->Node().Position(), start);
    // Minus infinity lets any soldier's height, however low, count as progress after a restart.
    EXPECT_EQ(follow->MaxY(), -std::numeric_limits<float>::infinity());
}

TEST_F(ArmyFollowTest, WhenTheFrontHasFallenTheCameraComesBackForTheStragglers) {
    Conquer(zones[0]);
    world.army.goodGuys->ReturnAllPooled(); // the conqueror is gone; the test's army follows
    GuyController* leader = Soldier(52);
    GuyController* close = Soldier(50);
    Soldier(30); // a straggler, out of sight of a camera over 52
    world.scene.Tick(kDt);
    world.army.goodGuys->Return(leader);
    // Three seconds, longer than the 2 s after which a front counts as lost, so the soldier at 50
    // is what keeps the height.
    for (int i = 0; i < 180; ++i)
        world.scene.Tick(kDt);
    EXPECT_FLOAT_EQ(follow->MaxY(), 52) << "the soldier right behind the fallen leader is within reach";

    world.army.goodGuys->Return(close);
    // 100 frames are 1.67 s, just short of the 2 s; the 30 that follow bring it to 2.17 s.
    for (int i = 0; i < 100; ++i)
        world.scene.Tick(kDt);
    EXPECT_FLOAT_EQ(follow->MaxY(), 52) << "not before the front has been lost for 2 s";
    for (int i = 0; i < 30; ++i)
        world.scene.Tick(kDt);
    EXPECT_FLOAT_EQ(follow->MaxY(), 30) << "the straggler is the army's front now";
    for (int i = 0; i < 240; ++i)
        world.scene.Tick(kDt);
    EXPECT_NEAR(CameraY(), 30 + 2, 1e-2f) << "the camera is back over the straggler";
}

// A stroke must land in the soil where it is drawn: while a finger is down the camera holds
// still, however far behind the army it is, and it catches up once the finger lifts.
TEST_F(ArmyFollowTest, WithTheFingerDownTheCameraHoldsStillAndCatchesUpOnceItLifts) {
    // Slow enough to still be under way: ten frames at 50 units a second cover at most 8.3 units
    // from the start at -3.
    follow->_maxSpeed = 50;
    Soldier(20);
    for (int i = 0; i < 10; ++i)
        world.scene.Tick(kDt);
    engine::Input& input = world.scene.GetInput();
    input.SetTouch({0, engine::TouchPhase::Began, {300, 600}});
    world.scene.Tick(kDt);
    const float held = CameraY();
    ASSERT_LT(held, 20.0f) << "still on its way to the army";
    // A resting finger must hold the camera as well as a moving one.
    for (const engine::TouchPhase phase : {engine::TouchPhase::Moved, engine::TouchPhase::Stationary}) {
        for (int i = 0; i < 60; ++i) {
            input.ClearTouches();
            input.SetTouch({0, phase, {300.0f, 600.0f + static_cast<float>(i)}});
            world.scene.Tick(kDt);
            // Compared exactly, since even a slow glide of the smoothing would shift the stroke.
            ASSERT_EQ(CameraY(), held) << "frame " << i << " of a finger down";
        }
    }
    input.ClearTouches();
    input.SetTouch({0, engine::TouchPhase::Ended, {300, 660}});
    world.scene.Tick(kDt);
    input.ClearTouches();
    for (int i = 0; i < 240; ++i)
        world.scene.Tick(kDt);
    EXPECT_NEAR(CameraY(), 22, 0.05f) << "caught up with the army once the finger lifted";
}

// While a beaten army's countdown runs the camera frames every soldier left, finger down or not,
// and widens its lens to fit them; afterwards its own framing comes back.
TEST_F(ArmyFollowTest, ShowingTheWholeArmyCentresOnEveryoneAndWidensTheLens) {
    // These values stand for the camera's own framing, which has to return once the whole army is
    // no longer shown.
    auto* camera = follow->Node().GetComponent<engine::Camera>();
    camera->framing.width = 10;
    camera->framing.minHeight = 11;
    follow->_camera = camera;
    follow->_maxSpeed = 50;
    for (float y : {4.0f, 10.0f, 34.0f})
        Soldier(y);
    engine::Input& input = world.scene.GetInput();
    input.SetTouch({0, engine::TouchPhase::Began, {300, 600}});
    for (int i = 0; i < 600; ++i) {
        // Asked again before every frame, as long as the wide view should last.
        follow->ShowWholeArmy(true);
        world.scene.Tick(kDt);
        input.ClearTouches();
        input.SetTouch({0, engine::TouchPhase::Stationary, {300, 600}});
    }
    const float m = follow->_wholeArmyMargin;
    // The middle lies between the lowest soldier at 4 and the highest at 34 plus one margin.
    EXPECT_NEAR(CameraY(), (4 + 34 + m) * 0.5f, 0.05f) << "the middle of everyone, with room above";
    // Centred there, a view of 30 + 3m reaches from 4 - m to 34 + 2m: one margin below the army
    // and two above.
    EXPECT_NEAR(camera->framing.minHeight, 30 + 3 * m, 0.05f) << "tall enough for all of them";
    input.ClearTouches();
    input.SetTouch({0, engine::TouchPhase::Ended, {300, 600}});
    world.scene.Tick(kDt);
    input.ClearTouches();
    for (int i = 0; i < 240; ++i) {
        follow->ShowWholeArmy(false);
        world.scene.Tick(kDt);
    }
    EXPECT_NEAR(camera->framing.minHeight, 11, 0.05f) << "its own framing again";
}

TEST(SmoothDamp, StepsAreTheCriticallyDampedFormula) {
    // One step by hand: omega = 4, x = 0.4, decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    float velocity = 1;
    // Omega is 2 / smoothTime. The allowed change is 100 x 0.5 = 50, so the distance of 10 is not
    // clamped here.
    const float y = ArmyFollow::SmoothDamp(0, 10, velocity, 0.5f, 100, 0.1f);
    const float decay = 1.0f / (1 + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    // This is (1 - 40) x 0.1 = -3.9. With a decay of about 0.670 the new height is 10 - 13.9 x
    // 0.670, about 0.68.
    const float temp = (1 + 4 * -10.0f) * 0.1f;
    EXPECT_FLOAT_EQ(velocity, (1 - 4 * temp) * decay);
    EXPECT_FLOAT_EQ(y, 10 + (-10 + temp) * decay);
    // The change is clamped to maxSpeed x smoothTime: a far target is approached as a near one.
    float far = 0, near = 0;
    // 4 x 0.5 = 2, so both calls work on a change of 2. Each has its own velocity because the call
    // updates it.
    EXPECT_FLOAT_EQ(ArmyFollow::SmoothDamp(0, 1000, far, 0.5f, 4, 0.1f),
                    ArmyFollow::SmoothDamp(0, 2, near, 0.5f, 4, 0.1f));
}

TEST(SmoothDamp, NeverOvershootsNorExceedsTheSpeedLimit) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    // The cases cover a long way up, a way down, a short hop within the speed limit and a smooth
    // time of zero, which must not divide by zero.
    for (const Case& c : {Case{0, 100, 0.5f, 5}, Case{0, 100, 1.5f, 20}, Case{40, -3, 0.5f, 12},
                          Case{1, 1.5f, 0.5f, 12}, Case{0, 10, 0.0f, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime);
        float y = c.from, velocity = 0;
        for (int i = 0; i < 6000; ++i) {
            const float next = ArmyFollow::SmoothDamp(y, c.to, velocity, c.smoothTime, c.maxSpeed, kDt);
            // The slack covers float rounding: a relative part for large steps and an absolute one
            // for tiny ones.
            EXPECT_LE(std::fabs(next - y), c.maxSpeed * kDt * 1.0001f + 1e-6f);
            if (c.to > c.from) {
                EXPECT_LE(next, c.to);
            } else {
                EXPECT_GE(next, c.to);
            }
            y = next;
        }
        EXPECT_NEAR(y, c.to, 1e-3f);
    }
}

// In the real game scene the camera asks its LevelManager for the zones: a soldier far above the
// first zone is held 3 below that zone, and the level's last zone is the ceiling.
TEST(ArmyFollowInTheGame, ReadsTheZonesOfItsLevelManager) {
    GameWorld world{false};
    // Saved before Build so that the game starts from this player data; the test relies on the two
    // zones of the level it leads to.
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{4});
    world.Build();
    world.Frames(1);
    // The level is assembled over several frames, so its zones are read only once it is complete.
    while (!world.content->levelManager->LevelComplete())
        world.Frames(1);
    const std::vector<BattleZone*>& zones = world.content->levelManager->BattleZones();
    ASSERT_EQ(zones.size(), 2u);
    GuyController* scout =
        world.content->army.goodGuys->Get(engine::Vec3{0, zones.back()->Node().Position().y + 5, 0});
    scout->_maxSpeed = 0;
    world.Frames(1);
    // The scout stands beyond both zones, but the first unconquered one sets the limit.
    EXPECT_FLOAT_EQ(world.content->armyFollow->MaxY(), zones.front()->Node().Position().y - 3);
}
