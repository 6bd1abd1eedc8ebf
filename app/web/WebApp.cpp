#include "app/web/WebApp.h"

#include <iostream>
#include <sstream>

#include <SDL.h>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/GameRun.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "app/web/PageBridge.h"
#include "engine/scene/Scene.h"

namespace {

double MillisecondsBetween(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

WebApp::WebApp(const LaunchOptions& options) : _options(options), _pacer(options.session.frameTime) {}

WebApp::~WebApp() = default;

bool WebApp::Start(std::ostream& errors) {
    // The canvas, not a window: the page gives it its size, the window follows it.
    if (!_window.Open("Carving Army", _options.width, _options.height)) {
        errors << "No canvas to draw on (" << _window.Error() << ")\n";
        return false;
    }
    int pixelWidth = 0, pixelHeight = 0;
    _window.SizeInPixels(pixelWidth, pixelHeight);
    _run = std::make_unique<GameRun>(_options);
    if (!_run->Begin(pixelWidth, pixelHeight, errors)) return false;
    _input = std::make_unique<InputMapper>();
    _text = std::make_unique<TextRenderer>(_window.Target(), TextRenderer::DefaultFontFile());
    _renderer = std::make_unique<Renderer>(_window.Target(), _text.get());
    UpdateSurface();
    _lastFrame = Clock::now();
    return true;
}

void WebApp::Frame() {
    if (_ended) return;
    const Clock::time_point frameStart = Clock::now();
    const double interval = MillisecondsBetween(_lastFrame, frameStart);
    HandleEvents();
    ApplyCommands();
    const int ticks =
        _pacer.TicksDue(interval / 1000.0, _paused || _lifecyclePaused, _paused && _stepRequested, _fastForward);
    _stepRequested = false;
    _lastFrame = frameStart;
    Tick(ticks);
    if (_run->Done()) {
        End();
        return;
    }
    const Clock::time_point drawStart = Clock::now();
    _renderer->Draw(_run->Session().Scene());
    const Clock::time_point drawEnd = Clock::now();
    _run->DrawTimes().Add(MillisecondsBetween(drawStart, drawEnd));
    const double work = MillisecondsBetween(frameStart, drawEnd);
    if (ticks > 0) _run->FrameWork().Add(work);
    _window.Present();
    PageBridge::ReportFrame(work, interval);
}

void WebApp::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type != SDL_WINDOWEVENT) {
            _input->HandleEvent(event);
            continue;
        }
        // Hidden and shown are the page's business (SetPaused), which also hears of a page left.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSurface();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _input->Lift();
    }
}

void WebApp::ApplyCommands() {
    // Escape does not end a page's game: the player closes the tab instead.
    const FrontEndCommands commands = _input->TakeCommands();
    if (commands.togglePause) _run->Session().SetPaused(!_run->Session().Paused());
    _paused = _run->Session().Paused();
    if (commands.toggleFastForward) _fastForward = !_fastForward;
    if (commands.restart) _run->Session().Restart();
    _stepRequested = commands.step;
}

void WebApp::Tick(int ticks) {
    if (_paused && ticks == 0) {
        engine::Touch touch;
        _run->Stepper().StepPaused(_input->SampleFinger(touch) ? &touch : nullptr);
        // A press on "继续" resumes at once.
        _paused = _run->Session().Paused();
        return;
    }
    for (int i = 0; i < ticks && !_run->Done() && !(i > 0 && _run->Session().Paused()); ++i) {
        const Clock::time_point tickStart = Clock::now();
        engine::Touch touch;
        const bool fingerDown = _input->SampleFinger(touch);
        _input->ApplyKeys(_run->Session().Scene().GetInput());
        _run->Stepper().Step(fingerDown ? &touch : nullptr);
        _run->TickTimes().Add(MillisecondsBetween(tickStart, Clock::now()));
    }
}

void WebApp::SetPaused(bool paused) {
    if (_ended || _lifecyclePaused == paused) return;
    _lifecyclePaused = paused;
    if (paused) _input->Lift();
    // Back on the page, the player finds the pause window.
    if (paused) _run->Session().SetPaused(true);
    _run->Session().Scene().NotifyPause(paused);
    if (paused) PageBridge::SaveStorage();
}

void WebApp::StartSound() {
    if (_ended || _options.mute || _audio) return;
    _audio = std::make_unique<AudioOutput>();
    if (_audio->Open()) _run->Stepper().SetAudio(_audio.get());
}

std::string WebApp::Summary() const { return _run ? _run->Session().Summary() : std::string(); }

void WebApp::End() {
    _ended = true;
    _run->Stepper().SetAudio(nullptr);
    std::ostringstream report;
    const int exitCode = _run->End(report);
    std::cout << report.str() << std::flush;
    PageBridge::SaveStorage();
    PageBridge::Finished(exitCode, report.str());
}

void WebApp::UpdateSurface() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    _window.SizeInWindowUnits(windowWidth, windowHeight);
    _window.SizeInPixels(pixelWidth, pixelHeight);
    _input->SetSurface(windowWidth, windowHeight, pixelWidth, pixelHeight);
    _run->Session().Scene().SetScreen({pixelWidth, pixelHeight});
}
