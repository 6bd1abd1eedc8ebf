// One frame of play: replayed or live touches reach the game, get recorded, and a press on an
// interface button clicks it instead of reaching the game; a run ends with the pause and quit
// notifications, the recording, the screenshot and the report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/FrameStepper.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/HeadlessRun.h"
#include "app/desktop/TouchRecorder.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"
#include "support/TemporaryDataFolder.h"

namespace {

// Writes down what the game sees and hears of the application.
class Spy : public engine::Component {
    ENGINE_COMPONENT(Spy)
public:
    // Both lists belong to the test and are set right after the component is added; they must be
    // set before the first frame, since the hooks below write through them unchecked.
    std::vector<engine::Touch>* touches = nullptr;
    std::vector<std::string>* calls = nullptr;

protected:
    // Copies every touch the scene's input holds in this frame, so a frame without a touch adds
    // nothing and a finger taken by a button leaves a visible gap in the list.
    void OnFrame() override {
        const engine::Input& input = GetScene()->GetInput();
        for (int i = 0; i < input.TouchCount(); ++i)
            touches->push_back(input.GetTouch(i));
    }
    void OnPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { calls->push_back("quit"); }
};

// A session with just enough scene for the stepper: a camera, the spy and one button. The tests
// count (105, 95) and (110, 110) as on the button and (200, 100) and (300, 300) as off it.
class SpySession : public GameSession {
public:
    explicit SpySession(std::vector<engine::Touch>& touches, std::vector<std::string>& calls) {
        _scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        auto* spy = _scene.CreateNode("Spy")->AddComponent<Spy>();
        spy->touches = &touches;
        spy->calls = &calls;
        engine::SceneNode* buttonNode = _scene.CreateNode("Button");
        buttonNode->SetPosition({100, 100, 0});
        buttonNode->AddComponent<engine::ScreenElement>()->size = {50, 50};
        button = buttonNode->AddComponent<engine::Button>();
        button->OnClick.Add(this, [this] { ++clicks; });
    }
    engine::Scene& Scene() override { return _scene; }
    void PrepareFrame(std::int64_t frame) override { prepared.push_back(frame); }
    void Restart() override {}
    std::string Summary() override { return "spy summary"; }

    engine::Button* button = nullptr;
    int clicks = 0;
    // The frame numbers the stepper announced, in order, so a skipped or repeated frame shows.
    std::vector<std::int64_t> prepared;

private:
    // Declared last, so it is destroyed first: the button's handler captures this session and
    // counts into clicks, which must still exist while the scene does.
    engine::Scene _scene;
};

engine::Touch At(engine::TouchPhase phase, float x, float y) {
    return engine::Touch{0, phase, {x, y}};
}

// Declaration order matters here: the session takes references to the two lists and the stepper
// takes the session, so each must be built before its user and destroyed after it. The recorder's
// file name goes unused because the tests read its timeline in memory.
class Stepping : public ::testing::Test {
protected:
    std::vector<engine::Touch> seen;
    std::vector<std::string> calls;
    SpySession session{seen, calls};
    FrameStepper stepper{session, 1.0f / 60.0f};
    TouchRecorder recorder{"unused.txt"};
};

} // namespace

TEST_F(Stepping, LiveTouchesReachTheGameAndAreRecordedFrameByFrame) {
    stepper.SetRecorder(&recorder);

    const engine::Touch began = At(engine::TouchPhase::Began, 400, 500);
    const engine::Touch moved = At(engine::TouchPhase::Moved, 410, 520);
    stepper.Step(&began);
    // A frame without a touch still counts: it is frame 1, which leaves the gap between the
    // recorded frames 0 and 2.
    stepper.Step(nullptr);
    stepper.Step(&moved);
    EXPECT_EQ(stepper.Frame(), 3);
    EXPECT_EQ(session.prepared, (std::vector<std::int64_t>{0, 1, 2}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[1].position, (engine::Vec2{410, 520}));
    const auto& events = recorder.Timeline().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 0);
    EXPECT_EQ(events[1].frame, 2);
    EXPECT_EQ(events[1].touch.phase, engine::TouchPhase::Moved);
}

TEST_F(Stepping, AReplayTakesOverFromTheLiveFingerUntilItEnds) {
    engine::TouchTimeline timeline;
    // The replay starts at frame 1, so of the four steps frame 0 gives no touch at all, frames 1
    // and 2 give the replayed ones, and frame 3 gives the live finger: three touches seen.
    timeline.Append(1, At(engine::TouchPhase::Began, 300, 300));
    timeline.Append(2, At(engine::TouchPhase::Ended, 300, 300));
    stepper.SetReplay(timeline);

    const engine::Touch live = At(engine::TouchPhase::Began, 9, 9);
    for (int i = 0; i < 4; ++i)
        stepper.Step(&live);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[0].position, (engine::Vec2{300, 300}));
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(seen[2].position, (engine::Vec2{9, 9})) << "after the replay the live finger is back";
}

TEST_F(Stepping, APressOnAButtonClicksItAndTheGameNeverSeesThatFinger) {
    stepper.SetRecorder(&recorder);

    // The finger goes on, off and on again and lifts over the button, all part of the press that
    // began on it; the fifth touch is a new press outside.
    const engine::Touch press[] = {
        At(engine::TouchPhase::Began, 105, 95), At(engine::TouchPhase::Moved, 300, 300),
        At(engine::TouchPhase::Moved, 110, 110), At(engine::TouchPhase::Ended, 110, 110),
        At(engine::TouchPhase::Began, 300, 300)};
    for (const engine::Touch& t : press)
        stepper.Step(&t);
    EXPECT_EQ(session.clicks, 1) << "wandering off and back, then lifting over the button, clicks";
    ASSERT_EQ(seen.size(), 1u) << "only the press outside the button reaches the game";
    EXPECT_EQ(seen[0].position, (engine::Vec2{300, 300}));
    // All five touches are recorded although four of them are kept from the game, so recording
    // must not depend on what the button takes.
    EXPECT_EQ(recorder.Timeline().Events().size(), 5u)
        << "the recording keeps the press, so a replay clicks too";
}

// A button fires on release inside it, never on touch-down, and is drawn pressed only while the
// finger that pressed it is over it.
TEST_F(Stepping, AButtonClicksOnlyWhenTheFingerLiftsOverIt) {
    using engine::TouchPhase;
    struct Case {
        const char* what;
        std::vector<engine::Touch> touches; // one per frame; phase Canceled with x < 0: no touch that frame
        int clicks;
    };
    const engine::Touch gone{0, TouchPhase::Canceled, {-1, -1}};
    // One session and stepper serve every case in turn, so a press left over from one would spoil
    // the next. In the vanishing case the second press begins at 300, so its lift at 100 must not
    // complete the first one.
    const Case cases[] = {
        {"tap", {At(TouchPhase::Began, 100, 100), At(TouchPhase::Ended, 100, 100)}, 1},
        {"slides off, lifts outside",
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Moved, 200, 100), At(TouchPhase::Ended, 200, 100)},
         0},
        {"cancelled over the button",
         {At(TouchPhase::Began, 100, 100), At(TouchPhase::Canceled, 100, 100)},
         0},
        {"finger vanishes without a lift, then a tap elsewhere",
         {At(TouchPhase::Began, 100, 100), gone, At(TouchPhase::Began, 300, 300),
          At(TouchPhase::Ended, 100, 100)},
         0},
        {"press outside, lift over the button",
         {At(TouchPhase::Began, 300, 300), At(TouchPhase::Ended, 100, 100)},
         0},
    };
    for (const Case& c : cases) {
        session.clicks = 0;
        for (std::size_t i = 0; i < c.touches.size(); ++i) {
            const engine::Touch& t = c.touches[i];
            // The phase alone would not do, because the case cancelled over the button sends a
            // real Canceled touch at (100, 100).
            const bool none = t.phase == TouchPhase::Canceled && t.position.x < 0;
            stepper.Step(none ? nullptr : &t);
            if (t.phase == TouchPhase::Began && t.position.x == 100) {
                EXPECT_TRUE(session.button->Pressed()) << c.what;
            }
            if (t.phase == TouchPhase::Moved && t.position.x == 200) {
                EXPECT_FALSE(session.button->Pressed()) << c.what << ": off the button, not drawn pressed";
            }
            // Checks each frame but the last, so a click fired at touch-down fails here even if
            // the final count is right.
            if (i + 1 < c.touches.size()) {
                EXPECT_EQ(session.clicks, 0) << c.what << ": nothing fires before the lift";
            }
        }
        EXPECT_EQ(session.clicks, c.clicks) << c.what;
        EXPECT_FALSE(session.button->Pressed()) << c.what << ": released after the lift";
    }
}

TEST_F(Stepping, SoundsAreTakenFromTheQueueEvenWithoutAnOutput) {
    // The queue is shared by the whole process, so sounds left by an earlier test must go before
    // the count means anything.
    engine::AudioQueue::Clear();
    engine::AudioQueue::Push(engine::AudioEvent{});
    stepper.Step(nullptr);
    EXPECT_EQ(engine::AudioQueue::PendingCount(), 0u);
}

TEST(HeadlessRun, EndsWithPauseThenQuitAndWritesTheRecordingScreenshotAndReport) {
    TemporaryDataFolder folder;
    std::vector<engine::Touch> seen;
    std::vector<std::string> calls;
    LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.width = 64;
    options.height = 96;
    options.screenshot = folder.File("end.png");
    options.record = folder.File("touches.txt");
    std::ostringstream out, errors;
    const int code = HeadlessRun(options, [&](const SessionOptions& session) {
                         EXPECT_TRUE(session.headless);
                         return std::make_unique<SpySession>(seen, calls);
                     }).Run(out, errors);
    EXPECT_EQ(code, 0) << errors.str();
    // The exact list also shows that no resume comes between the two calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "quit"}));
    auto png = engine::Texture::LoadPng(folder.File("end.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 64);
    EXPECT_EQ(png->height, 96);
    EXPECT_TRUE(std::filesystem::exists(folder.File("touches.txt")));
    EXPECT_NE(out.str().find("spy summary"), std::string::npos);
    EXPECT_NE(out.str().find("frames: 5"), std::string::npos);
    EXPECT_NE(out.str().find("end.png"), std::string::npos) << "says where the screenshot went";
}

TEST(HeadlessRun, AnUnreadableReplayStopsTheRunBeforeItStarts) {
    LaunchOptions options;
    options.headless = true;
    options.replay = "/no/such/file.txt";
    std::ostringstream out, errors;
    bool created = false;
    const int code = HeadlessRun(options, [&](const SessionOptions&) -> std::unique_ptr<GameSession> {
                         // The flag proves the order: the replay is read before a session is asked
                         // for, so a bad path costs no game start.
                         created = true;
                         return nullptr;
                     }).Run(out, errors);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(created);
    EXPECT_NE(errors.str().find("/no/such/file.txt"), std::string::npos);
}
