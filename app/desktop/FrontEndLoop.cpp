#include "app/desktop/FrontEndLoop.h"

#include <chrono>
#include <cstdio>

#include <SDL.h>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DebugOverlay.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/PauseScreen.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/SoundSetting.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/Window.h"
#include "commons/utilities/SaveWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlayerSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

FrontEndLoop::FrontEndLoop(const LaunchOptions& options, Window& window, GameRun::SessionFactory factory)
    : _options(options), _window(window), _run(options, std::move(factory)),
      _pacer(options.session.frameTime), _safeArea(options.safeArea) {}

FrontEndLoop::~FrontEndLoop() {
    // The sound thread must not reach a stepper that is gone.
    if (_audio)
        _run.Stepper().SetAudio(nullptr);
}

bool FrontEndLoop::Begin(std::ostream& errors) {
    int pixelWidth = 0, pixelHeight = 0;
    _window.SizeInPixels(pixelWidth, pixelHeight);
    if (!_run.Begin(pixelWidth, pixelHeight, errors))
        return false;
    _input = std::make_unique<InputMapper>();
    MakeDrawing();
    UpdateSurface();
    TakeOverOldSoundSetting();
    return true;
}

// Earlier versions kept the M key's mute in a file of its own. A mute found there is carried
// into the game's settings once; the old file then says "on", so it is not carried again (the
// page restores every file it ever copied, so removing it would not do).
void FrontEndLoop::TakeOverOldSoundSetting() {
    const std::filesystem::path folder = engine::PersistentData::Path();
    if (!SoundSetting::LoadMuted(folder))
        return;
    engine::PlayerSettings::Current() = {false, false, false};
    if (!_run.Session().SettingsChanged())
        return; // kept for the next start, when the game's file may take it
    if (SoundSetting::SaveMuted(folder, false))
        engine::PersistentData::NotifyWritten(SoundSetting::kFileName);
}

void FrontEndLoop::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void FrontEndLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetHidden(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetHidden(false);
        break;
    case SDL_DROPFILE:
        // A level file dropped on the window opens in the editor.
        if (event.drop.file) {
            OpenLevelFile(event.drop.file);
            SDL_free(event.drop.file);
        }
        break;
    default:
        _input->HandleEvent(event);
        break;
    }
}

void FrontEndLoop::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSurface();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetHidden(true);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        // A window may be hidden before it is first shown (a virtual display does so): no pause
        // window for that, the game only stops ticking.
        SetHidden(true, false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        SetHidden(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button may be released where SDL never reports it.
        _input->Lift();
        NotifyLifecycle(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        NotifyLifecycle(false);
        break;
    default:
        break;
    }
}

void FrontEndLoop::SetHidden(bool hidden, bool openPauseWindow) {
    _state.hidden = hidden;
    if (hidden && _input)
        _input->Lift();
    // Back on screen, the player finds the game paused, its pause window open (a game the
    // automatic finger plays has nobody to close it, and plays on).
    if (hidden && _input && openPauseWindow && _run.Session().HasPauseWindow() &&
        !_options.Session().autoFinger)
        _run.Session().SetPaused(true);
    NotifyLifecycle(hidden);
    // A game that left the screen is not heard either (the music would play on in a pocket).
    if (_audio)
        _audio->SetMuted(hidden);
}

void FrontEndLoop::NotifyLifecycle(bool paused) {
    if (!_input || _state.lifecyclePaused == paused)
        return; // no game yet to tell
    _state.lifecyclePaused = paused;
    _run.Session().Scene().NotifyPause(paused);
    // A phone may kill an app it sent to the background: nothing may still wait to be written.
    if (paused)
        Thornvale::Commons::Utilities::SaveWriter::Current().Drain();
}

void FrontEndLoop::SetSafeArea(const engine::ScreenInsets& safeArea) {
    if (safeArea == _safeArea)
        return;
    _safeArea = safeArea;
    UpdateSurface();
}

void FrontEndLoop::StartSound() {
    if (_options.mute || _audio)
        return;
    _audio = std::make_unique<AudioOutput>();
    _audio->SetMuted(_state.hidden);
    if (_audio->Open())
        _run.Stepper().SetAudio(_audio.get());
}

bool FrontEndLoop::SoundOn() const {
    const engine::PlayerSettings& settings = engine::PlayerSettings::Current();
    return settings.sound || settings.music;
}

// The same switches as the pause window's, all three at once; the audio reads them as it plays.
void FrontEndLoop::SetSoundOn(bool on) {
    engine::PlayerSettings::Current() = {on, on, on};
    if (!_run.Session().SettingsChanged())
        engine::Log::Warning("The sound setting could not be saved; it holds until the game closes");
    engine::Log::Info(on ? "Sound on" : "Sound off");
}

int FrontEndLoop::TakeVibration() {
    const int milliseconds = engine::Haptics::TakePending();
    return !_options.mute && engine::PlayerSettings::Current().vibration ? milliseconds : 0;
}

FrontEndLoop::FrameResult FrontEndLoop::Frame(double elapsedSeconds) {
    FrameResult result;
    bool step = false;
    ApplyCommands(step, result.quitAsked);
    const Clock::time_point frameStart = Clock::now();
    _state.paused = _run.Session().Paused();
    result.ticks = _pacer.TicksDue(elapsedSeconds, _state.paused || _state.hidden, _state.paused && step,
                                   _state.fastForward);
    if (_state.paused && result.ticks == 0)
        TouchPauseWindow();
    Tick(result.ticks);
    // Nothing was due yet (a display faster than the game's frame rate, or no vsync): the last
    // picture still stands. A paused game is drawn each frame so its overlay stays live.
    if (result.ticks == 0 && !_state.paused)
        return result;
    const Clock::time_point drawStart = Clock::now();
    Draw();
    _run.DrawTimes().Add(MillisecondsSince(drawStart));
    result.workMilliseconds = MillisecondsSince(frameStart);
    if (result.ticks > 0)
        _run.FrameWork().Add(result.workMilliseconds);
    _window.Present();
    result.presented = true;
    return result;
}

void FrontEndLoop::ApplyCommands(bool& stepAsked, bool& quitAsked) {
    FrontEndCommands commands = _input->TakeCommands();
    if (_run.Session().Paused())
        KeepToThePauseWindow(commands);
    quitAsked = commands.quit;
    stepAsked = commands.step;
    if (commands.toggleOverlay)
        _state.overlay = !_state.overlay;
    if (commands.togglePause)
        _run.Session().SetPaused(!_run.Session().Paused());
    if (commands.toggleFastForward)
        _state.fastForward = !_state.fastForward;
    if (commands.restart)
        _run.Session().Restart();
    // The session logs what a reload found wrong; the game goes on either way.
    if (commands.reloadContent)
        _run.Session().ReloadContent();
    if (commands.toggleSound)
        SetSoundOn(!SoundOn());
    if (commands.toggleEditor || _run.Session().TakeSwapAsked())
        SwapSession();
}

// While paused only the keys of the pause window itself act (P resumes, M is its switches, E its
// editor button) with the front end's own aids (N, F1, Esc); a key that would change the game
// behind the window (R, F5, F, Space) is dropped, not kept for the resume.
void FrontEndLoop::KeepToThePauseWindow(FrontEndCommands& commands) {
    commands.restart = false;
    commands.reloadContent = false;
    commands.toggleFastForward = false;
    _input->DropKeys();
}

std::string FrontEndLoop::OpenLevelFile(const std::filesystem::path& file) {
    const bool editorShown = _run.EditorShown();
    std::string refused = _run.OpenLevelFile(file);
    if (_run.EditorShown() != editorShown)
        AfterSwap();
    return refused;
}

void FrontEndLoop::SwapSession() {
    _input->Lift();
    if (_run.SwapSession())
        AfterSwap();
}

void FrontEndLoop::AfterSwap() {
    // The session that went cannot end its held sounds (the digging) any more.
    if (_audio)
        _audio->ReleaseHeld();
    UpdateSurface();
    // The new session hears of the application's state as the old one last did.
    if (_state.lifecyclePaused)
        _run.Session().Scene().NotifyPause(true);
    _state.paused = _run.Session().Paused();
}

// While paused, the finger may press the pause window's buttons and nothing else.
void FrontEndLoop::TouchPauseWindow() {
    engine::Touch touch;
    _run.Stepper().StepPaused(_input->SampleFinger(touch) ? &touch : nullptr);
    _state.paused = _run.Session().Paused();
}

void FrontEndLoop::Tick(int ticks) {
    // A press on the pause button stops the ticks still due.
    for (int i = 0; i < ticks && !_run.Done() && !(i > 0 && _run.Session().Paused()); ++i) {
        const Clock::time_point tickStart = Clock::now();
        engine::Touch touch;
        const bool fingerDown = _input->SampleFinger(touch);
        _input->ApplyKeys(_run.Session().Scene().GetInput());
        _run.Stepper().Step(fingerDown ? &touch : nullptr);
        _run.TickTimes().Add(MillisecondsSince(tickStart));
    }
}

void FrontEndLoop::Draw() {
    engine::Scene& scene = _run.Session().Scene();
    _renderer->Draw(scene);
    if (_state.paused && !_run.Session().HasPauseWindow())
        PauseScreen::Draw(_window.Target(), _text.get());
    if (_state.overlay)
        _overlay->Draw(scene, _renderer->LastView(), StatisticsLine());
}

std::string FrontEndLoop::StatisticsLine() {
    char text[192];
    // Short enough for a phone-narrow window: work per frame (tick + draw), triangles, frame number.
    std::snprintf(text, sizeof text, "%.2f ms = tick %.2f + draw %.2f  %zu tris  #%lld%s%s",
                  _run.FrameWork().RecentMean(), _run.TickTimes().RecentMean(), _run.DrawTimes().RecentMean(),
                  _renderer->Stats().triangles, static_cast<long long>(_run.Stepper().Frame()),
                  _state.paused ? "  PAUSED" : "", _state.fastForward ? "  FAST" : "");
    return text;
}

void FrontEndLoop::MakeDrawing() {
    _text = std::make_unique<TextRenderer>(_window.Target(), TextRenderer::DefaultFontFile());
    _renderer = std::make_unique<Renderer>(_window.Target(), _text.get(), _window.Surface());
    _overlay = std::make_unique<DebugOverlay>(_window.Target(), _text.get());
}

void FrontEndLoop::UpdateSurface() {
    if (!_input)
        return; // Begin measures the surface itself
    if (_window.CanvasOutOfSize()) {
        // Everything made for the old canvas's renderer goes before it does.
        _overlay.reset();
        _renderer.reset();
        _text.reset();
        _window.RemakeCanvas();
        MakeDrawing();
    }
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    _window.SizeInWindowUnits(windowWidth, windowHeight);
    _window.SizeInPixels(pixelWidth, pixelHeight);
    _input->SetSurface(windowWidth, windowHeight, pixelWidth, pixelHeight);
    _run.Session().Scene().SetScreen({pixelWidth, pixelHeight, _safeArea});
}

int FrontEndLoop::End(std::ostream& out) {
    if (_audio)
        _run.Stepper().SetAudio(nullptr);
    _audio.reset();
    return _run.End(out);
}
