// The automatic finger: its touches land, through the camera, where it means to dig, and a stroke
// runs from the army's front to the next goal.
#include "app/headless/AutoFinger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/headless/GameSceneSession.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "commons/extensions/CameraExtensions.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "support/TemporaryDataFolder.h"

namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::sqrt((a - b).SqrMagnitude());
}

// Where a touch at `pixel` carves: its ray through the camera met with the tool's plane.
engine::Vec2 Carved(const engine::Camera& camera, engine::Vec2 pixel) {
    engine::Vec3 world;
    Thornvale::Commons::Extensions::CameraExtensions::ScreenToPlanePoint(
        camera, {pixel.x, pixel.y, 0}, engine::Plane{{0, 0, -1}, -0.5f}, world);
    return world.XY();
}

} // namespace

TEST(AutoFingerTest, AStrokeRunsFromTheFrontToTheLowestRecruitThroughTheCamera) {
    TemporaryDataFolder folder;
    engine::Random::Seed(1);
    SessionOptions options;
    options.headless = true;
    GameSceneSession session(options);
    session.Scene().Tick(1.0f / 60.0f); // level 1 is built and its army placed
    const GameContent& content = session.Content();
    AutoFinger finger({content.army.goodGuys.get(), &content.levelManager->BattleZones(),
                       &content.levelManager->Sections(), content.camera});

    engine::Touch touch;
    ASSERT_TRUE(finger.NextTouch(touch));
    EXPECT_EQ(touch.phase, engine::TouchPhase::Began);
    // The lowest recruit of the tutorial section is the first goal.
    std::vector<Spawner*> recruits;
    content.levelManager->Sections()[0]->Node().GetComponentsInChildren<Spawner>(recruits);
    float lowest = 1e9f;
    for (const Spawner* r : recruits)
        lowest = std::min(lowest, r->Node().Position().y);
    EXPECT_FLOAT_EQ(finger.Goal().y, lowest);
    EXPECT_LT(Distance(Carved(*content.camera, touch.position), finger.Head()), 0.02f)
        << "whole pixels are close enough";

    engine::Vec2 previous = finger.Head();
    int moves = 0;
    while (finger.NextTouch(touch) && touch.phase != engine::TouchPhase::Ended) {
        EXPECT_EQ(touch.phase, engine::TouchPhase::Moved);
        EXPECT_LE(Distance(finger.Head(), previous), AutoFinger::kStrokeSpeed + 1e-4f);
        EXPECT_LT(Distance(Carved(*content.camera, touch.position), finger.Head()), 0.02f);
        previous = finger.Head();
        ++moves;
    }
    EXPECT_GT(moves, 10);
    EXPECT_EQ(finger.Head(), finger.Goal()) << "the stroke ends at its goal";
    EXPECT_FALSE(finger.NextTouch(touch)) << "the finger rests between strokes";
}

TEST(AutoFingerTest, WithoutAnArmyTheFingerStaysUp) {
    TemporaryDataFolder folder;
    engine::Random::Seed(1);
    SessionOptions options;
    options.headless = true;
    GameSceneSession session(options);
    session.Scene().Tick(1.0f / 60.0f);
    const GameContent& content = session.Content();
    content.army.goodGuys->ReturnAllPooled();
    AutoFinger finger({content.army.goodGuys.get(), &content.levelManager->BattleZones(),
                       &content.levelManager->Sections(), content.camera});
    engine::Touch touch;
    EXPECT_FALSE(finger.NextTouch(touch));
}
