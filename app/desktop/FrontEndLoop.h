#pragma once
// The one frame loop of the game's front ends, the desktop window's and the browser page's alike;
// they differ only in who calls it. The platform's side of the contract is small:
// - events in: every SDL event goes to HandleEvent (input, keys, window resize, focus, hidden);
// - a frame: Frame(seconds since the last) applies the front end's keys (F1 overlay, P pause
//   screen, N one frame while paused, F fast-forward, R restart, F5 content reload), ticks the
//   scene as many fixed frames as real time asks for, draws the scene, the pause screen and the
//   overlay, and presents; E (or a button of the game's own) swaps the game for the level editor
//   or back before the frame's ticks; the platform learns whether a frame was shown and whether quitting
//   was asked for (the desktop quits, a page is closed by its player instead);
// - the lifecycle: SetHidden when the application leaves the screen or comes back (a page hears of
//   it before any event could be polled), SetSafeArea for the screen's notch and home bar, and
//   StartSound once sound may play (at once on the desktop, after a gesture in a browser).
//
// The game hears of the application's life as a phone app would: a pause notification when it is
// hidden or loses focus (it stops ticking while hidden), a resume when it comes back.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/desktop/GameRun.h"
#include "app/desktop/LaunchOptions.h"
#include "app/desktop/TickPacer.h"
#include "engine/scene/Scene.h"

class AudioOutput;
struct FrontEndCommands;
class DebugOverlay;
class InputMapper;
class Renderer;
class TextRenderer;
class Window;
union SDL_Event;

class FrontEndLoop {
public:
    struct FrameResult {
        int ticks = 0;
        bool presented = false;        // nothing was due and nothing changed: the platform may wait a little
        bool quitAsked = false;        // Esc or the window's close button
        double workMilliseconds = 0.0; // ticks and drawing
    };

    // `factory` makes the game's session (tests give their own); by default the game.
    FrontEndLoop(const LaunchOptions& options, Window& window, GameRun::SessionFactory factory = {});
    ~FrontEndLoop();
    FrontEndLoop(const FrontEndLoop&) = delete;
    FrontEndLoop& operator=(const FrontEndLoop&) = delete;

    // Starts the run on the window; false (with the reason on `errors`) when it cannot.
    bool Begin(std::ostream& errors);
    void HandleEvent(const SDL_Event& event);
    // Hands every waiting SDL event to HandleEvent.
    void PollEvents();
    FrameResult Frame(double elapsedSeconds);
    // Hiding also pauses the game with its pause window open (unless told not to), so a player
    // coming back finds it waiting.
    void SetHidden(bool hidden, bool openPauseWindow = true);
    // Pixels of the screen the game keeps clear for the notch and the home bar.
    void SetSafeArea(const engine::ScreenInsets& safeArea);
    // Opens a level file in the editor (swapped in when the game is shown); what was refused, or
    // nothing. A file dropped on the window comes here.
    std::string OpenLevelFile(const std::filesystem::path& file);
    // Opens the sound device unless the launch is muted; once.
    void StartSound();
    void SetFastForward(bool on) { _state.fastForward = on; }
    // The player's sound and music switches, the pause window's (M turns them and vibration off or
    // on together); the game keeps them with its progress.
    bool SoundOn() const;
    void SetSoundOn(bool on);
    // Milliseconds of vibration the game asked for since the last call; 0 while the sound is off.
    int TakeVibration();

    bool Paused() const { return _state.paused; }
    bool OverlayShown() const { return _state.overlay; }
    bool Hidden() const { return _state.hidden; }
    // True once the run did what it was asked (a frame or level limit).
    bool RunDone() const { return _run.Done(); }
    GameRun& Run() { return _run; }
    // Ends the run (saving first) and reports on `out`; the exit code.
    int End(std::ostream& out);

private:
    struct State {
        bool overlay = false;
        bool paused = false; // the session's pause (P, the pause button, a hidden window)
        bool fastForward = false;
        bool hidden = false;
        bool lifecyclePaused = false; // what the game was last told
    };

    void HandleWindowEvent(const SDL_Event& event);
    void TakeOverOldSoundSetting();
    void NotifyLifecycle(bool paused);
    void ApplyCommands(bool& stepAsked, bool& quitAsked);
    void KeepToThePauseWindow(FrontEndCommands& commands);
    void TouchPauseWindow();
    void SwapSession();
    void AfterSwap();
    void Tick(int ticks);
    void Draw();
    void UpdateSurface();
    // The text, scene and overlay drawing for the window's current renderer.
    void MakeDrawing();
    std::string StatisticsLine();

    LaunchOptions _options;
    Window& _window;
    GameRun _run;
    TickPacer _pacer;
    engine::ScreenInsets _safeArea;
    State _state;
    std::unique_ptr<InputMapper> _input;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<DebugOverlay> _overlay;
    std::unique_ptr<AudioOutput> _audio;
};
