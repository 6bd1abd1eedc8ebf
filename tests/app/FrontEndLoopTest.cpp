// The front-end loop the desktop window and the browser page share, on SDL's offscreen video
// driver with the demo scene: the front end's keys, the lifecycle and the safe area do the same
// whoever calls the loop.
#include "app/desktop/FrontEndLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/desktop/DemoSession.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/SoundSetting.h"
#include "app/desktop/Window.h"
#include "app/headless/GameSceneSession.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneNode.h"
#include "flow/GamePause.h"
#include "flow/PlayerProgress.h"
#include "flow/StartScreen.h"
#include "level/LevelAssembler.h"
#include "level/LevelManager.h"
#include "support/TemporaryDataFolder.h"

namespace {

// Set and cleared by each test that adds a watcher, because AddComponent builds it without
// arguments; it must point at a live list as long as a scene with a watcher exists.
std::vector<bool>* g_pauses = nullptr;

// Writes down every pause and resume the game hears.
class PauseWatcher : public engine::Component {
    ENGINE_COMPONENT(PauseWatcher)
protected:
    void OnPause(bool paused) override { g_pauses->push_back(paused); }
};

// Only the key symbol is filled in and no release follows, so a test can only use keys that act on
// the press.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// A hair over one sixtieth of a second, so rounding cannot leave the loop just short of a tick.
// Over 120 frames the surplus adds up to 0.00012 s, far too little for an extra tick.
constexpr double kOneTick = 1.0 / 60.0 + 1e-6;

class FrontEndLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its video starts, so it must be set before the window opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!_window.Open("test", 90, 160))
            GTEST_SKIP() << "no offscreen window: " << _window.Error();
        g_pauses = &_pauses;
        _options.mute = true;
        _options.safeArea.top = 12;
        _loop = std::make_unique<FrontEndLoop>(_options, _window, [](const SessionOptions& options) {
            auto session = CreateDemoSession(options);
            session->Scene().CreateNode("pause watcher")->AddComponent<PauseWatcher>();
            return session;
        });
        std::ostringstream errors;
        ASSERT_TRUE(_loop->Begin(errors)) << errors.str();
    }
    // Runs after a skipped SetUp too, where _loop is still null. The loop goes first, so that a
    // pause told while the session is torn down still finds the list.
    void TearDown() override {
        _loop.reset();
        g_pauses = nullptr;
        unsetenv("SDL_VIDEODRIVER");
    }

    std::int64_t Frames() { return _loop->Run().Stepper().Frame(); }

    LaunchOptions _options;
    Window _window;
    std::vector<bool> _pauses;
    std::unique_ptr<FrontEndLoop> _loop;
};

} // namespace

TEST_F(FrontEndLoopTest, KeysPauseWithItsScreenStepShowTheOverlayAndAskToQuit) {
    EXPECT_EQ(_loop->Frame(kOneTick).ticks, 1);

    _loop->HandleEvent(Key(SDLK_p));
    FrontEndLoop::FrameResult frame = _loop->Frame(kOneTick);
    EXPECT_TRUE(_loop->Paused());
    EXPECT_EQ(frame.ticks, 0);
    EXPECT_TRUE(frame.presented) << "a paused game still shows its pause screen";

    _loop->HandleEvent(Key(SDLK_n));
    // No time passes in this call, so the one tick can come only from the key; the next call, with
    // time for a tick, shows that the key was used up.
    EXPECT_EQ(_loop->Frame(0.0).ticks, 1) << "N steps one frame while paused";
    EXPECT_EQ(_loop->Frame(kOneTick).ticks, 0);

    _loop->HandleEvent(Key(SDLK_F1));
    _loop->HandleEvent(Key(SDLK_p));
    frame = _loop->Frame(kOneTick);
    EXPECT_TRUE(_loop->OverlayShown());
    EXPECT_FALSE(_loop->Paused());
    EXPECT_EQ(frame.ticks, 1);
    EXPECT_FALSE(frame.quitAsked);

    _loop->HandleEvent(Key(SDLK_ESCAPE));
    EXPECT_TRUE(_loop->Frame(kOneTick).quitAsked);
    // The ticks add up as 1, 0, 1, 0, 1 and 1: the frame that reports the wish to quit still
    // plays.
    EXPECT_EQ(Frames(), 4);
    EXPECT_TRUE(_pauses.empty()) << "the P key pauses the play, not the application";
}

TEST_F(FrontEndLoopTest, HiddenHaltsAndPausesTheGameFocusLostOnlyPausesIt) {
    // The steps run in order on one loop, and the pauses listed are all those heard so far. Hidden
    // and then minimised gives one pause, as the game was already told; lost focus adds a pause,
    // yet the frame still ticks.
    const struct {
        const char* name;
        SDL_Event event;
        bool hidden;
        int ticks;
        std::vector<bool> pausesHeard;
    } steps[] = {
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true, 0, {true}},
        {"hidden again tells nothing new", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, 0, {true}},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), false, 1, {true, false}},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, 1, {true, false, true}},
        {"focus back", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, 1, {true, false, true, false}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        _loop->HandleEvent(step.event);
        EXPECT_EQ(_loop->Hidden(), step.hidden);
        EXPECT_EQ(_loop->Frame(kOneTick).ticks, step.ticks);
        EXPECT_EQ(_pauses, step.pausesHeard);
    }
    // A page hears of being hidden from the browser, before it could poll an event.
    _loop->SetHidden(true);
    // No window event is sent here, so SetHidden itself must stop the ticks and tell the pause.
    EXPECT_EQ(_loop->Frame(kOneTick).ticks, 0);
    EXPECT_EQ(_pauses.back(), true);
}

TEST_F(FrontEndLoopTest, TheSafeAreaReachesTheGameAndOutlivesAResize) {
    EXPECT_EQ(_loop->Run().Session().Scene().Screen().safe.top, 12) << "the launch's safe area";
    engine::ScreenInsets notch;
    notch.top = 30;
    notch.bottom = 20;
    _loop->SetSafeArea(notch);
    EXPECT_EQ(_loop->Run().Session().Scene().Screen().safe, notch);
    SDL_SetWindowSize(_window.Handle(), 100, 180);
    _loop->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    const engine::ScreenSize screen = _loop->Run().Session().Scene().Screen();
    EXPECT_EQ(screen.safe, notch);
    int width = 0, height = 0;
    // Compared with the window's own pixel count and not with 100 x 180, since SDL's window units
    // need not be pixels.
    _window.SizeInPixels(width, height);
    EXPECT_EQ(screen.width, width);
    EXPECT_EQ(screen.height, height);
}

// The game itself: a minimised window comes back to the pause window, which P closes again.
TEST(FrontEndLoopGame, AMinimisedGameComesBackPausedWithItsWindowOpen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    if (!window.Open("test", 180, 320))
        GTEST_SKIP() << "no offscreen window: " << window.Error();
    TemporaryDataFolder folder;
    LaunchOptions options;
    options.mute = true;
    options.session.dataFolder = folder.Path();
    // No session factory is given, so the loop builds the real game.
    FrontEndLoop loop(options, window);
    std::ostringstream errors;
    ASSERT_TRUE(loop.Begin(errors)) << errors.str();
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);
    // Both events come before the next frame, so the pause must be kept from the minimising itself
    // and not from a frame played while hidden.
    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 0) << "back on screen, still paused";
    EXPECT_TRUE(loop.Paused());
    EXPECT_TRUE(loop.Run().Session().HasPauseWindow());
    loop.HandleEvent(Key(SDLK_p));
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);
    EXPECT_FALSE(loop.Paused());
    unsetenv("SDL_VIDEODRIVER");
}

// Keys pressed while paused reach the pause window only: R, F5 and F neither act behind the
// window nor wait for the resume (P, R, P used to restart the level with the hint back under the
// pause). Played through the real game, whose level starts are counted in its analytics file.
TEST(FrontEndLoopGame, KeysPressedWhilePausedReachOnlyThePauseWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    if (!window.Open("test", 180, 320))
        GTEST_SKIP() << "no offscreen window: " << window.Error();
    TemporaryDataFolder folder;
    LaunchOptions options;
    options.mute = true;
    options.session.dataFolder = folder.Path();
    FrontEndLoop loop(options, window);
    std::ostringstream errors;
    ASSERT_TRUE(loop.Begin(errors)) << errors.str();
    // Reads the file afresh at each call and counts the name's occurrences, so it sees just what
    // has been written by then; a file that is absent counts as 0.
    const auto levelStarts = [&folder] {
        std::ifstream file(folder.File("analytics.jsonl"));
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        int count = 0;
        for (std::size_t at = text.find("level_start"); at != std::string::npos;
             at = text.find("level_start", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);
    const int starts = levelStarts();
    // Without this, a file that was never written would make the equal counts below pass for
    // nothing.
    ASSERT_GT(starts, 0);

    loop.HandleEvent(Key(SDLK_p));
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 0);
    ASSERT_TRUE(loop.Paused());
    // Each key gets a frame of its own, so one acting behind the window would show in the ticks or
    // the count.
    for (SDL_Keycode key : {SDLK_r, SDLK_F5, SDLK_f}) {
        loop.HandleEvent(Key(key));
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 0);
    }
    EXPECT_TRUE(loop.Paused());
    EXPECT_EQ(levelStarts(), starts) << "nothing restarted behind the pause window";
    loop.HandleEvent(Key(SDLK_p));
    // A frame's time yields one tick at normal speed; a speed change kept from the pause would
    // show in this number.
    EXPECT_EQ(loop.Frame(kOneTick).ticks, 1) << "resumed at normal speed: F waited for nobody";
    EXPECT_FALSE(loop.Paused());
    EXPECT_EQ(levelStarts(), starts) << "nor on resume";

    // The counterpart to the checks above: R does restart and the file does show it, so the
    // unchanged counts mean the keys were ignored.
    loop.HandleEvent(Key(SDLK_r));
    loop.Frame(kOneTick);
    EXPECT_EQ(levelStarts(), starts + 1) << "while playing, R restarts the level";
    unsetenv("SDL_VIDEODRIVER");
}

namespace {

// Game pixels count up from the bottom and SDL's mouse from the top, so y is turned over: in a
// window 320 high, y 100 becomes 220. The type must be a mouse button's press or release, as only
// that part of the event is filled in.
SDL_Event Mouse(Uint32 type, engine::Vec2 pixel, int windowHeight) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(pixel.x);
    event.button.y = windowHeight - static_cast<int>(pixel.y);
    return event;
}

} // namespace

// A player's launch opens on the level map once the level behind it is built and holds the game
// there; a click on "继续" plays it. A launch at a chosen level, or told so, plays at once.
TEST(FrontEndLoopGame, APlayersLaunchOpensOnTheMapWhichHoldsTheGameUntil继续) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    constexpr int kWidth = 180, kHeight = 320;
    struct Case {
        const char* name;
        int startLevel;
        bool noStartScreen;
        bool map;
    };
    // Each case has its own window, folder and loop, so progress saved by one cannot change how
    // the next opens.
    const Case cases[] = {
        {"a player's launch", 0, false, true},
        {"--no-start-screen", 0, true, false},
        {"--level 3", 3, false, false},
    };
    for (const Case& c : cases) {
        Window window;
        if (!window.Open("test", kWidth, kHeight))
            GTEST_SKIP() << "no offscreen window: " << window.Error();
        TemporaryDataFolder folder;
        LaunchOptions options;
        options.mute = true;
        options.session.dataFolder = folder.Path();
        options.session.startLevel = c.startLevel;
        options.noStartScreen = c.noStartScreen;
        FrontEndLoop loop(options, window);
        std::ostringstream errors;
        ASSERT_TRUE(loop.Begin(errors)) << errors.str();
        const auto& session = dynamic_cast<const GameSceneSession&>(loop.Run().Session());
        // Two seconds of frames, time for the level to be finished, which the map waits for before
        // it opens.
        for (int frame = 0; frame < 120; ++frame)
            loop.Frame(kOneTick);
        EXPECT_TRUE(session.Content().levelManager->LevelComplete()) << c.name << ": built behind the map";
        EXPECT_EQ(session.Content().startScreen->IsOpen(), c.map) << c.name;
        EXPECT_EQ(loop.Paused(), c.map) << c.name;
        if (!c.map)
            continue;
        // Taken while the map holds the game, to show at the end that the count moves again.
        const std::int64_t held = loop.Run().Stepper().Frame();
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 0) << "the map holds the game";
        const engine::PixelRect r =
            session.Content().levelMap.resume->GetComponent<engine::ScreenElement>()->Rect();
        const engine::Vec2 centre = (r.min + r.max) * 0.5f;
        // Press and lift come in separate frames: a button fires on release, after a press that
        // began on it.
        loop.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, centre, kHeight));
        loop.Frame(kOneTick);
        loop.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, centre, kHeight));
        loop.Frame(kOneTick);
        EXPECT_FALSE(session.Content().startScreen->IsOpen()) << "继续 closes the map";
        EXPECT_FALSE(loop.Paused());
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);
        EXPECT_EQ(session.Content().level->Description().level, 1) << "the level reached plays on";
        EXPECT_GT(loop.Run().Stepper().Frame(), held);
    }
    unsetenv("SDL_VIDEODRIVER");
}

namespace {

PlayerProgress ProgressIn(const TemporaryDataFolder& folder) {
    // An absent file reads as empty text, which is handed to Parse like any other.
    std::ifstream in(folder.File(PlayerProgress::kFileName));
    // The brackets around the first iterator keep C++ from reading this line as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PlayerProgress::Parse(text);
}

} // namespace

// One set of switches: M turns sound, music and vibration off or on together, as the pause window
// shows and the progress file keeps them; a mute an earlier version kept in its own file is
// carried into the progress once, and that file no longer mutes.
TEST(FrontEndLoopGame, MAndThePauseWindowTurnTheSameSwitchesKeptInTheProgress) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const bool oldMute : {false, true}) {
        Window window;
        if (!window.Open("test", 180, 320))
            GTEST_SKIP() << "no offscreen window: " << window.Error();
        // The current settings are shared by the whole process, so what the first round leaves
        // must be cleared before the second loads its own; the last lines of the test clear them
        // for later tests.
        engine::PlayerSettings::Current() = {};
        TemporaryDataFolder folder;
        if (oldMute) {
            ASSERT_TRUE(SoundSetting::SaveMuted(folder.Path(), true));
        }
        LaunchOptions options;
        options.mute = true; // no device; the switches are what is tested
        options.noStartScreen = true;
        options.session.dataFolder = folder.Path();
        FrontEndLoop loop(options, window);
        std::ostringstream errors;
        ASSERT_TRUE(loop.Begin(errors)) << errors.str();
        const auto& session = dynamic_cast<const GameSceneSession&>(loop.Run().Session());
        const engine::PlayerSettings off{false, false, false};
        if (oldMute) {
            EXPECT_EQ(engine::PlayerSettings::Current(), off) << "the old mute is carried over";
            EXPECT_EQ(ProgressIn(folder).settings, off) << "into the progress file";
            EXPECT_FALSE(SoundSetting::LoadMuted(folder.Path())) << "and only once";
        }
        loop.HandleEvent(Key(SDLK_m));
        loop.Frame(kOneTick);
        // M flips what is there: the plain round starts with the switches on and ends with them
        // off, the carried mute starts off and ends at the defaults.
        const engine::PlayerSettings expected = oldMute ? engine::PlayerSettings{} : off;
        EXPECT_EQ(engine::PlayerSettings::Current(), expected) << oldMute;
        // The file is checked after a single frame, so the change must be written at once and not
        // when the game quits.
        EXPECT_EQ(ProgressIn(folder).settings, expected) << oldMute;
        loop.HandleEvent(Key(SDLK_p));
        loop.Frame(kOneTick);
        ASSERT_TRUE(loop.Paused());
        EXPECT_EQ(session.Content().pauseWindow.soundLabel->text,
                  GamePause::SwitchText("音效", expected.sound));
        EXPECT_EQ(session.Content().pauseWindow.vibrationLabel->text,
                  GamePause::SwitchText("震动", expected.vibration));
    }
    engine::PlayerSettings::Current() = {};
    unsetenv("SDL_VIDEODRIVER");
}

namespace {

// A demo session that writes down which of the game and the editor it was made for, and can ask
// for the other by itself, as the start screen's and the editor bar's buttons do.
class SwappingDemo : public DemoSession {
public:
    explicit SwappingDemo(const SessionOptions& options) : DemoSession(options) {
        Scene().CreateNode("pause watcher")->AddComponent<PauseWatcher>();
    }
    // Clears the flag as it reports it, so one request gives one swap and not one in each frame.
    bool TakeSwapAsked() override { return std::exchange(askSwap, false); }
    bool askSwap = false;
};

} // namespace

TEST(FrontEndLoopSwap, TheEKeyAndTheSessionsOwnButtonSwapTheGameAndTheEditorBetweenFrames) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    if (!window.Open("test", 90, 160))
        GTEST_SKIP() << "no offscreen window: " << window.Error();
    std::vector<bool> pauses, madeForEditor;
    g_pauses = &pauses;
    // Points at the newest session. A swap makes a new object, so anything needed from the old one
    // must be copied before it.
    SwappingDemo* current = nullptr;
    LaunchOptions options;
    options.mute = true;
    options.session.seed = 7;
    {
        // The inner block ends the loop, and with it the last watcher, before g_pauses is cleared.
        FrontEndLoop loop(options, window, [&](const SessionOptions& session) {
            madeForEditor.push_back(session.editor);
            auto made = std::make_unique<SwappingDemo>(session);
            current = made.get();
            return made;
        });
        std::ostringstream errors;
        ASSERT_TRUE(loop.Begin(errors)) << errors.str();
        const engine::ScreenSize screen = current->Scene().Screen();
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);

        loop.HandleEvent(Key(SDLK_e));
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 1) << "the frame after the swap plays the new session";
        EXPECT_EQ(madeForEditor, (std::vector<bool>{false, true}));
        EXPECT_TRUE(loop.Run().EditorShown());
        // The list is shared by the watchers of both sessions, so a single entry also shows that
        // the new one was not told of a pause.
        EXPECT_EQ(pauses, (std::vector<bool>{true})) << "the game that went heard of a pause, so it saved";
        EXPECT_EQ(&loop.Run().Session(), current);
        EXPECT_EQ(current->Scene().Screen().width, screen.width) << "the new session knows the screen";

        current->askSwap = true; // the editor's way back to the game, pressed in the last frame
        EXPECT_EQ(loop.Frame(kOneTick).ticks, 1);
        EXPECT_EQ(madeForEditor, (std::vector<bool>{false, true, false}));
        EXPECT_FALSE(loop.Run().EditorShown());
        // One tick before the first swap and one after each of the two.
        EXPECT_EQ(loop.Run().Stepper().Frame(), 3) << "frames go on counting across the swaps";
        loop.End(std::cout);
    }
    g_pauses = nullptr;
    unsetenv("SDL_VIDEODRIVER");
}

TEST(FrontEndLoopSwap, AnEditorThatCannotBeBuiltLeavesTheGamePlaying) {
    LaunchOptions options;
    options.headless = true;
    GameRun run(options, [](const SessionOptions& session) -> std::unique_ptr<GameSession> {
        // Stands for an editor whose content fails to load: the game's own session is built as
        // usual, and the throw comes only on the swap.
        if (session.editor)
            throw std::runtime_error("Bad content: levels.json: broken");
        return std::make_unique<DemoSession>(session);
    });
    std::ostringstream errors;
    ASSERT_TRUE(run.Begin(90, 160, errors)) << errors.str();
    GameSession* game = &run.Session();
    // The exception ends in a false result, so a swap must build the new session before it lets go
    // of the old one; the pointer compared below shows it is the same object.
    EXPECT_FALSE(run.SwapSession());
    EXPECT_FALSE(run.EditorShown());
    EXPECT_EQ(&run.Session(), game) << "the game goes on";
    run.Stepper().Step(nullptr);
    EXPECT_EQ(run.Stepper().Frame(), 1);
}
