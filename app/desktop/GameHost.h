#pragma once
// The seam between the desktop front end and the game. The front end owns the window, the clock,
// input, sound and drawing; a GameSession owns the scene that is played. The game provides
// CreateGameSession (app/headless/); app/desktop/DemoSession is a small scene of engine parts for
// testing the front end on its own.
//
// Before CreateGameSession is called the front end has seeded engine::Random with `seed` and
// pointed engine::PersistentData at `dataFolder` (when one was given). Per frame the front end
// puts the frame's touches (live finger or replayed timeline) into Scene().GetInput(), calls
// PrepareFrame, ticks the scene with a fixed frame time and then draws it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Input;
class Scene;
} // namespace engine

enum class GameMode { Game, Advert };

struct SessionOptions {
    GameMode mode = GameMode::Game;
    std::uint32_t seed = 1;
    std::filesystem::path dataFolder; // empty: the platform's per-user folder
    float frameTime = 1.0f / 60.0f;   // seconds of game per frame, fixed
    bool headless = false;            // no window: nobody sees the screen, nobody presses buttons
    // The automatic finger digs from the army toward its next goal (headless runs).
    bool autoFinger = false;
    // The touch timeline the front end replays (empty: none); informative, the front end feeds it.
    std::filesystem::path timeline;
    int maxLevels = 0;                   // finish after this many levels were played to an end (0: no limit)
    std::filesystem::path contentFolder; // the content files to play (empty: the game's own)
    std::string section;                 // when set, every level is this one section template and a zone
    int startLevel = 0;                  // when set, the game starts at this level and writes no save
    // A hand-made level to play, as a link's text or a level file (JSON); it writes no save.
    std::string levelLink;
    std::filesystem::path levelFile;
    // The level editor instead of the game (the level above, if any, is the one drawn first).
    bool editor = false;
    // A player's launch: the game opens on its level map once the first level is built.
    bool startScreen = false;
};

class GameSession {
public:
    virtual ~GameSession() = default;

    // The scene that is played. It lives as long as the session.
    virtual engine::Scene& Scene() = 0;
    // Runs after the front end has put frame `frame`'s touches into the scene's input and before
    // the scene ticks; an automatic finger replaces the touches here.
    virtual void PrepareFrame(std::int64_t frame) { (void)frame; }
    // Starts the current level again (the restart key).
    virtual void Restart() = 0;
    // Reads the content again and restarts the level with it (the reload key). Returns what was
    // wrong, or nothing when the new content is in play; on a failure the old content goes on.
    virtual std::string ReloadContent() { return "this game has no content to reload"; }
    // True once the session did what it was asked (for instance its level limit), so the run ends.
    virtual bool Finished() const { return false; }
    // A few lines on what happened, printed when the run ends.
    virtual std::string Summary() = 0;
    // The process exit code: 0 when the session could do what it was asked.
    virtual int ExitCode() const { return 0; }

    // The game held still by the player (P, the pause button, the app sent to the background):
    // the front end runs no frame of it and hands presses to the interface only
    // (FrameStepper::StepPaused), so a pause window can take them.
    virtual bool Paused() const { return _paused; }
    virtual void SetPaused(bool paused) { _paused = paused; }
    // True when the scene shows a pause window of its own; otherwise the front end dims the
    // picture itself (PauseScreen).
    virtual bool HasPauseWindow() const { return false; }
    // Opens the screen a player's launch starts on (the level map), when the game has one; the
    // game is held while it is open, as while paused.
    virtual void ShowStartScreen() {}
    // engine::PlayerSettings were changed outside the game (the front end's M key): the game keeps
    // them where it keeps its own switches and shows them. False when they could not be written.
    virtual bool SettingsChanged() { return true; }
    // While paused: the touches no interface button took (an editor paints with them).
    virtual void TakePausedTouches(engine::Input& input) { (void)input; }
    // True once after the player pressed the session's own way to the other of the game and the
    // level editor (a button; the window's E key is the front end's). The front end swaps them
    // between two frames, never inside a button's click.
    virtual bool TakeSwapAsked() { return false; }
    // Opens a level file's text (the content files' JSON) for editing; returns what the loader
    // refused, or nothing once it is open. Only the editor takes levels.
    virtual std::string OpenLevel(const std::string& json) {
        (void)json;
        return "only the level editor opens level files";
    }

private:
    bool _paused = false;
};

std::unique_ptr<GameSession> CreateGameSession(const SessionOptions& options);
