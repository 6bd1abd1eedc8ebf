// The army takes the first zone, waits above it for the player, then loses its leaders in the
// second zone while two dozen soldiers stay pressed against the soil beside the tunnel (in a side
// pocket, on the first zone's lowered bridge). They are not beaten: a stroke over them sends them
// on, so the level waits for the player however long nothing happens, as it does for an army
// whose front is alive, and touches that carve nothing change nothing either way. (What is left
// of an army that no digging can free is lost: ArmyStallWatchTest holds that with stone over it.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "OffscreenRender.h"
#include "app/desktop/CommandLine.h"
#include "app/desktop/FrameStepper.h"
#include "app/desktop/HeadlessRun.h"
#include "app/desktop/TouchRecorder.h"
#include "app/headless/GameSceneSession.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Camera.h"
#include "feedback/StallCountdown.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/PlayerData.h"
#include "level/AdLevelManager.h"
#include "level/LevelOutcome.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"

using engine::Vec2;

namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr float kStrokeStep = 0.1f;  // world units the finger moves per frame
constexpr float kToolPlaneZ = -0.5f; // where a touch's ray meets the carving tool
// Both modes stack their first zone on y 10 to 24 and their second on 34 to 48 (level 4 is two
// zones, one section before each: the shape in which the hang was first seen).
const Vec2 kFirstZoneFloor{0, 11.6f};
const Vec2 kFirstZoneExit{0, 23.4f};
const Vec2 kSecondZoneFloor{0, 35.6f};
constexpr int kWaitForTheFirstZone = 1500; // 25 s: the zone falls, its survivors wait above it
constexpr int kFramesToLose = 3000;        // after the second stroke

struct Case {
    const char* name;
    GameMode mode;
    int level;
    Vec2 caveTop; // where the first stroke leaves the army's cave
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"Level4", GameMode::Game, 4, {0, -5.5f}},
    {"Advert", GameMode::Advert, 1, {0, 5.5f}},
};

class StalledArmyTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Analytics::Set(nullptr);
        engine::PersistentData::SetPath(folder.Path());
        if (GetParam().level > 1)
            Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath(
                "player.data", PlayerData{GetParam().level});
        engine::Random::Seed(1);
        options.headless = true;
        options.dataFolder = folder.Path();
        options.mode = GetParam().mode;
        session = std::make_unique<GameSceneSession>(options);
        session->Scene().SetScreen({kWidth, kHeight});
        stepper = std::make_unique<FrameStepper>(*session, options.frameTime);
        stepper->SetRecorder(&recorder);
        stepper->SetSoundRecorder(&sound);
        stepper->Step(nullptr);
    }

    engine::Touch TouchAt(Vec2 world, engine::TouchPhase phase) {
        const Vec2 pixel = offscreen::PixelOf(session->Scene(), {world.x, world.y, kToolPlaneZ});
        return {0, phase, {std::round(pixel.x), std::round(pixel.y)}};
    }

    // Drags the finger from `from` to `to`, each touch through the camera of its own frame.
    void Stroke(Vec2 from, Vec2 to) {
        const int steps = static_cast<int>(std::ceil(Vec2::Distance(from, to) / kStrokeStep));
        for (int i = 0; i <= steps; ++i) {
            const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            const engine::Touch touch =
                TouchAt(at, i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
            stepper->Step(&touch);
        }
        const engine::Touch up = TouchAt(to, engine::TouchPhase::Ended);
        stepper->Step(&up);
    }

    bool LossShown() const {
        const engine::SceneNode* window = GetParam().mode == GameMode::Game ? session->Content().lostWindow
                                                                            : session->Content().deathScreen;
        return window->ActiveSelf();
    }

    TemporaryDataFolder folder;
    SessionOptions options;
    TouchRecorder recorder{folder.File("losing.txt")};
    engine::SoundRecorder sound{8000, 1.0f / 60.0f, true}; // a low rate: only the requests are looked at
    std::unique_ptr<GameSceneSession> session;
    std::unique_ptr<FrameStepper> stepper;
};

} // namespace

// The highest soldier left: the one a stroke over the survivors frees first.
GuyController* Front(const GuyPool& army) {
    GuyController* front = nullptr;
    for (GuyController* guy : army.Pooled())
        if (!front || guy->Node().Position().y > front->Node().Position().y)
            front = guy;
    return front;
}

TEST_P(StalledArmyTest, ABeatenArmyUnderSoilWaitsForThePlayerAndGoesOnOnceDug) {
    Stroke(GetParam().caveTop, kFirstZoneFloor);
    for (int i = 0; i < kWaitForTheFirstZone; ++i)
        stepper->Step(nullptr);
    ASSERT_TRUE(session->Reports().empty())
        << "an army waiting for the player to dig has not lost: " << session->Summary();
    ASSERT_FALSE(LossShown());
    ASSERT_GT(session->Content().army.goodGuys->Pooled().Count(), 10u);

    Stroke(kFirstZoneExit, kSecondZoneFloor);
    const GuyPool& army = *session->Content().army.goodGuys;
    const GuyPool& enemies = *session->Content().army.badGuys;
    const StallCountdown& countdown = *session->Content().stallCountdown;
    const std::size_t before = army.Pooled().Count();
    int frame = 0;
    for (; frame < kFramesToLose && army.Pooled().Count() + 5 > before; ++frame)
        stepper->Step(nullptr);
    ASSERT_LT(frame, kFramesToLose) << "the army's leaders fall in the second zone";

    // A resting finger, then a tap every 9 s on soil already dug, over a minute of waiting.
    const engine::Touch spot = TouchAt(kFirstZoneExit, engine::TouchPhase::Began);
    const ClippableTerrain& terrain = *session->Content().terrain;
    const std::uint64_t carves = terrain.CarvingClips();
    for (frame = 0; frame < 2 * kFramesToLose && !LossShown(); ++frame) {
        engine::Touch touch = spot;
        const bool resting = frame < kFramesToLose;
        if (resting && frame > 0)
            touch.phase = engine::TouchPhase::Stationary;
        if (!resting && frame % 540 == 1)
            touch.phase = engine::TouchPhase::Ended;
        const bool down = resting || frame % 540 <= 1;
        stepper->Step(down ? &touch : nullptr);
        ASSERT_EQ(countdown.SecondsShown(), 0)
            << "no countdown over an army waiting under soil, frame " << frame;
    }
    const engine::Touch up = TouchAt(kFirstZoneExit, engine::TouchPhase::Ended);
    stepper->Step(&up);
    EXPECT_FALSE(LossShown()) << "the survivors waited under soil and lost: " << session->Summary();
    EXPECT_TRUE(session->Reports().empty());
    EXPECT_EQ(terrain.CarvingClips(), carves) << "the touches carved nothing";
    const std::size_t survivors = army.Pooled().Count();
    ASSERT_GT(survivors, 5u);

    // A stroke from the highest survivor up into the second zone: the survivors go on and fight.
    const engine::Vec3 front = Front(army)->Node().Position();
    const std::size_t enemiesBefore = enemies.Pooled().Count();
    Stroke({front.x, front.y}, {front.x * 0.3f, kSecondZoneFloor.y + 1});
    for (frame = 0; frame < kFramesToLose && army.Pooled().Count() == survivors &&
                    enemies.Pooled().Count() == enemiesBefore;
         ++frame)
        stepper->Step(nullptr);
    EXPECT_LT(frame, kFramesToLose) << "the freed survivors met the enemies";

    // The touches as a timeline file, replayed by the headless runner the way a player's recording
    // is, leave the level waiting too: it runs out of frames instead of reporting a loss.
    ASSERT_TRUE(recorder.Save());
    TemporaryDataFolder replayFolder;
    engine::PersistentData::SetPath(replayFolder.Path());
    if (GetParam().level > 1)
        Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath(
            "player.data", PlayerData{GetParam().level});
    LaunchOptions replay;
    replay.headless = true;
    replay.width = kWidth;
    replay.height = kHeight;
    replay.replay = recorder.File();
    replay.session.mode = GetParam().mode;
    replay.session.dataFolder = replayFolder.Path();
    replay.session.maxLevels = 1;
    replay.frames = stepper->Frame();
    std::ostringstream out, errors;
    HeadlessRun(replay).Run(out, errors);
    EXPECT_EQ(out.str().find(LevelOutcome::kCannotGoOn), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Modes, StalledArmyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });
