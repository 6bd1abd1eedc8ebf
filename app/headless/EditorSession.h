#pragma once
// The level editor as a session of the front end, so the window and the page both have it. The
// field is the game's own scene built from the level being drawn (rebuilt after every edit), held
// still while the designer works; the editor's bar sits on its interface canvas. The finger
// paints with the chosen tool ("删除" takes away the zone or section it taps); "游戏" asks the front
// end for the game instead; "试玩" plays the level with the normal game (a hand-made level
// writes no save) and, once it is won or lost or "返回编辑" is pressed, the editor comes back
// with the level as it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/GameHost.h"
#include "app/headless/GameSceneSession.h"
#include "content/editor/EditorBar.h"
#include "content/editor/LevelEditor.h"
#include "engine/math/Vec2.h"

class EditorSession : public GameSession {
public:
    // Frames the field runs at least after a build before it is held still, so its pieces stand.
    static constexpr int kSettleFrames = 2;
    // Frames the won or lost window shows before the editor comes back.
    static constexpr int kBackAfterEndFrames = 120;
    static constexpr float kDigRadius = 1.0f;
    static constexpr int kRecruitsPerTap = 4;
    static constexpr int kEnemyStep = 5;
    static constexpr int kArmyStep = 5;
    static constexpr float kViewStep = 6.0f;
    // The level the share button writes into the data folder, as the level file's JSON.
    static constexpr const char* kSharedFile = "editor-level.json";

    explicit EditorSession(const SessionOptions& options);
    ~EditorSession() override;

    engine::Scene& Scene() override { return _game->Scene(); }
    void PrepareFrame(std::int64_t frame) override;
    void Restart() override;
    std::string Summary() override;
    bool Finished() const override;
    int ExitCode() const override;
    bool Paused() const override;
    void SetPaused(bool paused) override;
    bool HasPauseWindow() const override;
    void TakePausedTouches(engine::Input& input) override;
    bool TakeSwapAsked() override;
    // The level replaces the one drawn, as an edit: undo brings the drawing back.
    std::string OpenLevel(const std::string& json) override;

    // What the bar's controls and the finger do, callable without a screen (tests).
    void Press(EditorBar::Control control);
    // One touch of the current tool at a point of the level's column.
    void PaintAt(engine::Vec2 point, bool strokeStart);
    void BackToEditor();
    bool Playing() const { return _playing; }
    EditorBar::Control Tool() const { return _tool; }
    LevelEditor& Editor() { return _editor; }
    // The link of the level last shared, empty before.
    const std::string& SharedLink() const { return _sharedLink; }
    // Levels played to an end in test plays.
    int PlaysEnded() const { return _playsEnded; }
    const GameSceneSession& Game() const { return *_game; }
    const EditorBar& Bar() const { return *_bar; }

private:
    void Build();
    void Wire();
    void Hold();
    void ShowVerdict();
    void Share();
    bool ToLevelPoint(engine::Vec2 pixel, engine::Vec2& point) const;
    // The bar as the screen's shape asks: a side panel on a wide screen.
    void LayOutBar();
    void PlaceView();
    void TrackPlay();

    SessionOptions _options;
    std::shared_ptr<const GameData> _data;
    LevelEditor _editor;
    std::unique_ptr<GameSceneSession> _game;
    std::vector<std::unique_ptr<GameSceneSession>> _retired; // fields built over, not yet gone
    std::unique_ptr<EditorBar> _bar;
    EditorBar::Control _tool = EditorBar::Dig;
    bool _playing = false;
    int _settle = 0;
    bool _held = false;
    bool _dirty = false; // an edit waits for the field to be built again
    std::optional<float> _viewY;
    std::optional<engine::Vec2> _lastPaint;
    bool _fingerDown = false;
    int _selectedZone = -1;
    std::size_t _templateTurn = 0;
    std::size_t _reportsAtPlay = 0;
    int _endFrames = -1;
    int _playsEnded = 0;
    int _playsWon = 0;
    std::string _sharedLink;
    bool _swapAsked = false; // "游戏": back to the game
};
