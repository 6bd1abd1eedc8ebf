#include "app/desktop/DesktopApp.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <SDL.h>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DebugOverlay.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/GameRun.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/PauseScreen.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string StatisticsLine(GameRun& run, const RenderStats& stats, bool paused, bool fastForward) {
    char text[192];
    // Short enough for a phone-narrow window: work per frame (tick + draw), triangles, frame number.
    std::snprintf(text, sizeof text, "%.2f ms = tick %.2f + draw %.2f  %zu tris  #%lld%s%s",
                  run.FrameWork().RecentMean(), run.TickTimes().RecentMean(), run.DrawTimes().RecentMean(),
                  stats.triangles, static_cast<long long>(run.Stepper().Frame()), paused ? "  PAUSED" : "",
                  fastForward ? "  FAST" : "");
    return text;
}

} // namespace

bool DesktopApp::OpenWindow() { return _window.Open("Carving Army", _options.width, _options.height); }

std::string DesktopApp::NoDisplayMessage(const std::string& program, const std::string& windowError) {
    return "No display: the game cannot open its window (" + windowError + ").\n" +
           "To run it without a window, off-screen with the automatic finger playing, add --headless, e.g.\n" +
           "  " + program + " --headless --levels 3 --screenshot shot.png\n" +
           "(a headless run keeps no progress unless --data names a folder; --help lists every option)\n";
}

int DesktopApp::Run(std::ostream& out, std::ostream& errors) {
    int pixelWidth = 0, pixelHeight = 0;
    _window.SizeInPixels(pixelWidth, pixelHeight);
    GameRun run(_options);
    if (!run.Begin(pixelWidth, pixelHeight, errors)) return 1;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_window.Target(), &info) == 0)
        out << "Window " << pixelWidth << " x " << pixelHeight << " pixels, SDL renderer \"" << info.name << "\"\n";

    AudioOutput audio;
    if (!_options.mute && audio.Open()) run.Stepper().SetAudio(&audio);
    TextRenderer text(_window.Target(), TextRenderer::DefaultFontFile());
    Renderer renderer(_window.Target(), &text);
    DebugOverlay overlay(_window.Target(), &text);
    InputMapper input;
    UpdateSurface(run, input);

    Clock::time_point last = Clock::now();
    bool quit = false;
    while (!quit && !run.Done()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_APP_WILLENTERBACKGROUND ||
                event.type == SDL_APP_DIDENTERFOREGROUND)
                HandleWindowEvent(event, run, input);
            else
                input.HandleEvent(event);
        }
        const FrontEndCommands commands = input.TakeCommands();
        quit = commands.quit;
        if (commands.toggleOverlay) _state.overlay = !_state.overlay;
        if (commands.togglePause) run.Session().SetPaused(!run.Session().Paused());
        _state.paused = run.Session().Paused();
        if (commands.toggleFastForward) _state.fastForward = !_state.fastForward;
        if (commands.restart) run.Session().Restart();
        // The session logs what a reload found wrong; the game goes on either way.
        if (commands.reloadContent) run.Session().ReloadContent();

        const Clock::time_point now = Clock::now();
        const int ticks = _pacer.TicksDue(std::chrono::duration<double>(now - last).count(),
                                          _state.paused || _state.minimised, _state.paused && commands.step,
                                          _state.fastForward);
        last = now;
        if (_state.paused && ticks == 0) {
            engine::Touch touch;
            run.Stepper().StepPaused(input.SampleFinger(touch) ? &touch : nullptr);
        }
        const Clock::time_point frameStart = Clock::now();
        for (int i = 0; i < ticks && !run.Done() && !(i > 0 && run.Session().Paused()); ++i) {
            const Clock::time_point tickStart = Clock::now();
            engine::Touch touch;
            const bool fingerDown = input.SampleFinger(touch);
            input.ApplyKeys(run.Session().Scene().GetInput());
            run.Stepper().Step(fingerDown ? &touch : nullptr);
            run.TickTimes().Add(MillisecondsSince(tickStart));
        }
        if (ticks == 0 && !_state.paused) {
            // Nothing was due yet (a display faster than the game's frame rate, or no vsync).
            SDL_Delay(1);
            continue;
        }
        const Clock::time_point drawStart = Clock::now();
        renderer.Draw(run.Session().Scene());
        if (_state.paused && !run.Session().HasPauseWindow()) PauseScreen::Draw(_window.Target(), &text);
        if (_state.overlay)
            overlay.Draw(run.Session().Scene(), renderer.LastView(),
                         StatisticsLine(run, renderer.Stats(), _state.paused, _state.fastForward));
        run.DrawTimes().Add(MillisecondsSince(drawStart));
        if (ticks > 0) run.FrameWork().Add(MillisecondsSince(frameStart));
        _window.Present();
        if (_state.paused) SDL_Delay(10); // vsync may be off; do not spin while nothing moves
    }
    return run.End(out);
}

void DesktopApp::HandleWindowEvent(const SDL_Event& event, GameRun& run, InputMapper& input) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        _state.minimised = true;
        run.Session().SetPaused(true); // back from the background, the player finds the pause window
        NotifyLifecycle(run, true);
        return;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        _state.minimised = false;
        NotifyLifecycle(run, false);
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSurface(run, input);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        run.Session().SetPaused(true);
        [[fallthrough]];
    case SDL_WINDOWEVENT_HIDDEN:
        _state.minimised = true;
        NotifyLifecycle(run, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.Lift();
        NotifyLifecycle(run, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        _state.minimised = false;
        NotifyLifecycle(run, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        NotifyLifecycle(run, false);
        break;
    default:
        break;
    }
}

void DesktopApp::NotifyLifecycle(GameRun& run, bool paused) {
    if (_state.lifecyclePaused == paused) return;
    _state.lifecyclePaused = paused;
    run.Session().Scene().NotifyPause(paused);
}

void DesktopApp::UpdateSurface(GameRun& run, InputMapper& input) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    _window.SizeInWindowUnits(windowWidth, windowHeight);
    _window.SizeInPixels(pixelWidth, pixelHeight);
    input.SetSurface(windowWidth, windowHeight, pixelWidth, pixelHeight);
    run.Session().Scene().SetScreen({pixelWidth, pixelHeight, _options.safeArea});
}
