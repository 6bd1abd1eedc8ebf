#pragma once
// The real game as a session of the front end, in either mode: it builds the scene, keeps the
// interface fitted to the screen, lets the automatic finger play when asked, presses the windows'
// buttons when nobody else can (headless, or when the automatic finger plays), and keeps a report
// of every level played to an end.
//
// The session learns of a level's end and of every new start from the level being played
// (LevelAssembler::OnLevelEnded and OnLevelBegun), in either mode, and acts on them at the next
// frame's preparation. The session is finished once it has seen the number of
// level ends it was asked for; its exit code is 0 when it was, and, while the automatic finger
// plays, when it won them all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/GameHost.h"
#include "app/headless/AutoFinger.h"
#include "app/headless/LevelReport.h"
#include "content/GameScene.h"
#include "engine/scene/Scene.h"
#include "level/LevelDescription.h"
#include "level/LevelOutcome.h"

class GameSceneSession : public GameSession {
public:
    // Frames a won or lost window stays up before the session presses its button for the player.
    static constexpr int kAutoPressDelayFrames = 30;
    // Frames of play in which neither army changes size before the automatic finger gives the
    // level up and starts it again: its safety net for an army it failed to dig out. (A beaten
    // army's stragglers end the level by themselves, see ArmyStallWatch.)
    static constexpr int kStallFrames = 3600;

    explicit GameSceneSession(const SessionOptions& options);
    ~GameSceneSession() override;

    engine::Scene& Scene() override { return *_scene; }
    void PrepareFrame(std::int64_t frame) override;
    void Restart() override;
    std::string ReloadContent() override;
    bool Finished() const override;
    std::string Summary() override;
    int ExitCode() const override;
    bool Paused() const override;
    void SetPaused(bool paused) override;
    bool HasPauseWindow() const override;
    void ShowStartScreen() override;
    bool SettingsChanged() override;
    bool TakeSwapAsked() override;

    const std::vector<LevelReport>& Reports() const { return _reports; }
    const GameContent& Content() const { return *_content; }
    const AutoFinger* Finger() const { return _finger ? &*_finger : nullptr; }

private:
    enum class Phase { Playing, Won, Lost };

    int CurrentLevel() const;
    void OnLevelEnded(const LevelOutcome& outcome) { _ended = outcome; }
    void OnLevelBegun(const LevelDescription&) { _begun = true; }
    void OpenMapWhenBuilt();
    void TrackLevel();
    void EndLevel(bool won, bool stalled = false, const std::string& reason = {});
    void GiveUpWhenStalled();
    void PressForThePlayer();
    bool PressesForThePlayer() const;
    void DriveFinger();
    // Builds the scene for the session's mode from `data`; throws when the asked section is not there.
    void Build(std::shared_ptr<const GameData> data);
    // Why the content cannot be played with the asked section, or nothing.
    std::string MissingSection(const GameData& data) const;
    std::filesystem::path ContentFolder() const; // the folder the content is read from
    // The hand-made level the options ask for (none: the table's levels); throws when refused.
    std::shared_ptr<const HandMadeLevel> HandMade(const GameData& data) const;

    SessionOptions _options;
    // The assets outlive the scene: the scene is declared after them, so it goes first.
    std::unique_ptr<GameContent> _content;
    std::unique_ptr<engine::Scene> _scene;
    std::optional<AutoFinger> _finger;
    engine::ScreenSize _laidOutFor{};
    std::vector<LevelReport> _reports;
    Phase _phase = Phase::Playing;
    std::optional<LevelOutcome> _ended; // heard since the last frame
    bool _begun = false;
    bool _mapDue = false; // the level map opens once the first level is built
    int _level = 0;
    std::int64_t _levelFrames = 0;
    int _framesSinceEnd = 0;
    std::size_t _lastArmies = 0; // both army sizes, packed, to notice any change
    int _framesWithoutChange = 0;
    bool _swapAsked = false; // the editor button of the start screen or the pause window
};
