// A losing game that used to hang: the army takes the first zone, waits above it for the player,
// then is beaten in the second zone while a dozen soldiers stay pressed against the soil above
// the first zone's exit, out of the camera's sight. The camera must come back for them, and once
// they have stood still long enough with nothing carved the level is lost. An army
// that only waits for the player to dig (its front alive) must never lose by waiting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
#include "engine/render/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "feedback/StallCountdown.h"
#include "flow/GameManager.h"
#include "flow/LevelResult.h"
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

    // How many times the sound of this name was asked for so far.
    int Heard(const std::string& name) const {
        int count = 0;
        for (const auto& frame : sound.Requests())
            for (const engine::AudioEvent& e : frame)
                if (e.clip && e.clip->name == name)
                    ++count;
        return count;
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

    // True when every soldier left stands inside the picture.
    bool AllSoldiersInView() const {
        for (const GuyController* guy : session->Content().army.goodGuys->Pooled()) {
            const Vec2 pixel = offscreen::PixelOf(session->Scene(), guy->Node().Position());
            if (pixel.x < 0 || pixel.y < 0 || pixel.x > kWidth || pixel.y > kHeight)
                return false;
        }
        return true;
    }

    TemporaryDataFolder folder;
    SessionOptions options;
    TouchRecorder recorder{folder.File("losing.txt")};
    engine::SoundRecorder sound{8000, 1.0f / 60.0f, true}; // a low rate: only the requests are looked at
    std::unique_ptr<GameSceneSession> session;
    std::unique_ptr<FrameStepper> stepper;
};

} // namespace

TEST_P(StalledArmyTest, BeatenStragglersAreShownAndTheLevelIsLost) {
    Stroke(GetParam().caveTop, kFirstZoneFloor);
    for (int i = 0; i < kWaitForTheFirstZone; ++i)
        stepper->Step(nullptr);
    ASSERT_TRUE(session->Reports().empty())
        << "an army waiting for the player to dig has not lost: " << session->Summary();
    ASSERT_FALSE(LossShown());
    ASSERT_GT(session->Content().army.goodGuys->Pooled().Count(), 10u);

    Stroke(kFirstZoneExit, kSecondZoneFloor);
    int frames = 0;
    while (!LossShown() && frames < kFramesToLose) {
        stepper->Step(nullptr);
        ++frames;
    }
    ASSERT_TRUE(LossShown()) << "the beaten army's stragglers held the level open: " << session->Summary();
    if (GetParam().mode == GameMode::Game) {
        EXPECT_EQ(Heard("countdown"), 5) << "a tick a second over the last five before the loss";
        EXPECT_EQ(Heard("loss"), 1);
    }
    const std::size_t stragglers = session->Content().army.goodGuys->Pooled().Count();
    EXPECT_GT(stragglers, 0u) << "the loss comes from the stragglers standing still, not from an empty army";
    EXPECT_TRUE(AllSoldiersInView()) << "the camera came back down to the soldiers left";

    stepper->Step(nullptr); // the session notes the level's end
    ASSERT_EQ(session->Reports().size(), 1u);
    EXPECT_FALSE(session->Reports()[0].won);
    EXPECT_FALSE(session->Reports()[0].stalled) << "the game ended the level, not the session giving up";
    EXPECT_EQ(session->Reports()[0].level, GetParam().level);
    for (int i = 0; i < GameSceneSession::kAutoPressDelayFrames + 1; ++i)
        stepper->Step(nullptr);
    EXPECT_FALSE(LossShown()) << "the window's button starts the level again";
    EXPECT_EQ(session->Content().army.goodGuys->Pooled().Count(), 25u) << "a fresh army, no stragglers";

    // The same touches as a timeline file, replayed by the headless runner the way a player's
    // recording is, end the level with a loss report instead of running out of frames.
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
    replay.frames = stepper->Frame() + 600;
    std::ostringstream out, errors;
    EXPECT_EQ(HeadlessRun(replay).Run(out, errors), 0) << out.str() << errors.str();
    EXPECT_NE(out.str().find("level " + std::to_string(GetParam().level) + ": lost in"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(std::string(" enemies left (") + LevelOutcome::kCannotGoOn + ")\n"),
              std::string::npos)
        << "the summary says why the level was lost: " << out.str();
}

// Touches that carve nothing cannot rescue a beaten army, so they no longer hold its level open: a
// finger resting on the screen, or a tap every 9 s on a spot already dug. The loss still comes
// within the quiet time after the last carving (or the last soldier to die), and while it counts
// down the camera shows every soldier left with the seconds over them.
TEST_P(StalledArmyTest, TouchesThatCarveNothingDoNotHoldABeatenLevelOpen) {
    enum class Finger { Resting, Tapping };
    for (const Finger finger : {Finger::Resting, Finger::Tapping}) {
        SCOPED_TRACE(finger == Finger::Resting ? "a resting finger" : "a tap every 9 s");
        if (finger == Finger::Tapping)
            SetUp(); // the same game again
        Stroke(GetParam().caveTop, kFirstZoneFloor);
        for (int i = 0; i < kWaitForTheFirstZone; ++i)
            stepper->Step(nullptr);
        Stroke(kFirstZoneExit, kSecondZoneFloor);
        const ClippableTerrain& terrain = *session->Content().terrain;
        const StallCountdown& countdown = *session->Content().stallCountdown;
        const float stallSeconds =
            session->Content().gameManager
                ? session->Content().gameManager->Node().GetComponent<PlayState>()->_stalledArmySeconds
                : session->Content().adLevelManager->_stalledArmySeconds;
        const engine::Touch spot = TouchAt(kFirstZoneExit, engine::TouchPhase::Began); // dug by the stroke
        std::uint64_t carves = terrain.CarvingClips();
        std::size_t armies = 0;
        int lastChange = 0, frame = 0;
        bool sawTheCountdown = false;
        while (!LossShown() && frame < kFramesToLose) {
            engine::Touch touch = spot;
            const bool down = finger == Finger::Resting || frame % 540 == 0;
            if (finger == Finger::Resting && frame > 0)
                touch.phase = engine::TouchPhase::Stationary;
            stepper->Step(down ? &touch : nullptr);
            if (finger == Finger::Tapping && down) {
                touch.phase = engine::TouchPhase::Ended;
                stepper->Step(&touch);
                ++frame;
            }
            ++frame;
            const std::size_t now = session->Content().army.goodGuys->Pooled().Count() * 1000 +
                                    session->Content().army.badGuys->Pooled().Count();
            if (terrain.CarvingClips() != carves || now != armies)
                lastChange = frame;
            carves = terrain.CarvingClips();
            armies = now;
            if (countdown.SecondsShown() == 3 && !sawTheCountdown) {
                sawTheCountdown = true;
                EXPECT_TRUE(AllSoldiersInView()) << "the camera shows every soldier left at the countdown";
                const engine::SceneNode& label = countdown._label->Node();
                EXPECT_TRUE(label.ActiveInHierarchy());
                EXPECT_EQ(countdown._label->text, "3");
                const Vec2 pixel = offscreen::PixelOf(session->Scene(), label.Position());
                EXPECT_TRUE(pixel.x > 0 && pixel.y > 0 && pixel.x < kWidth && pixel.y < kHeight)
                    << "over the army, in view";
                if (const char* keep = std::getenv("CARVE_KEEP_PICTURES"))
                    offscreen::Render(session->Scene())
                        .SavePng(std::string(keep) + "/countdown-" + GetParam().name + "-" +
                                 (finger == Finger::Resting ? "resting" : "tapping") + ".png");
            }
        }
        ASSERT_TRUE(LossShown()) << "the beaten level was held open for " << frame << " frames";
        EXPECT_TRUE(sawTheCountdown);
        EXPECT_LE(frame - lastChange, static_cast<int>(stallSeconds * 60.0f) + 60)
            << "lost within the quiet time after the last carving or death";
        EXPECT_GT(session->Content().army.goodGuys->Pooled().Count(), 0u);
        const engine::TextLabel* reason =
            session->Content().lostReason ? session->Content().lostReason : session->Content().deathReason;
        EXPECT_EQ(reason->text.rfind(LevelResult::ReasonText(LevelOutcome::kCannotGoOn, 0), 0), 0u)
            << reason->text;
        EXPECT_EQ(countdown.SecondsShown(), 0) << "no countdown over a lost level";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StalledArmyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });
