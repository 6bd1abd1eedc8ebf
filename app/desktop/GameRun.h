#pragma once
// What every run shares, windowed or headless: starting the session (seed, data folder, screen
// size), the replay and the recorder, and the end: the screenshot, the pause and quit
// notifications (so the game saves the way a phone app does when it leaves), the recording, and
// the report.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/desktop/FrameStepper.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/LaunchOptions.h"
#include "app/desktop/TouchRecorder.h"
#include "engine/audio/SoundRecorder.h"

class GameSession;

class GameRun {
public:
    using SessionFactory = std::function<std::unique_ptr<GameSession>(const SessionOptions&)>;

    // `factory` makes the session (tests give their own); by default CreateGameSession.
    explicit GameRun(const LaunchOptions& options, SessionFactory factory = {});
    ~GameRun();

    // False (with the reason on `errors`) when the run cannot start, e.g. an unreadable replay.
    bool Begin(int screenWidth, int screenHeight, std::ostream& errors);
    GameSession& Session() { return *_session; }
    FrameStepper& Stepper() { return *_stepper; }
    // Swaps the game for the level editor, or the editor for the game (the E key, a button). The
    // session that goes is told of a pause first, as an app leaving the screen, so it saves what it
    // would save then and nothing else; a game that comes back starts from the saved progress.
    // When the new session cannot be built the old one goes on, the reason logged; false then.
    bool SwapSession();
    bool EditorShown() const { return _editorShown; }
    // Opens the level file at `file` (the editor's JSON) in the editor, swapping it in when the
    // game is shown. Returns why it was refused, or nothing; either way it is logged, and a refused
    // file changes nothing.
    std::string OpenLevelFile(const std::filesystem::path& file);
    // True once the frame limit is reached or the session is finished.
    bool Done() const;

    // Milliseconds per scene tick, per drawing, and per shown frame (its ticks and its drawing).
    FrameTimes& TickTimes() { return _tickTimes; }
    FrameTimes& DrawTimes() { return _drawTimes; }
    FrameTimes& FrameWork() { return _frameWork; }

    // Ends the run and reports on `out`; returns the process exit code.
    int End(std::ostream& out);

private:
    LaunchOptions _options;
    SessionFactory _factory;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<FrameStepper> _stepper;
    std::optional<TouchRecorder> _recorder;
    std::unique_ptr<engine::SoundRecorder> _sound;
    FrameTimes _tickTimes;
    FrameTimes _drawTimes;
    FrameTimes _frameWork;
    bool _ended = false;
    bool _editorShown = false;
};
