#include "app/headless/GameSceneSession.h"

#include "flow/GamePause.h"
#include "flow/StartScreen.h"

#include <stdexcept>
#include <utility>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Log.h"
#include "engine/render/Button.h"
#include "flow/GameManager.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"
#include "level/AdLevelManager.h"
#include "level/LevelAssembler.h"
#include "level/LevelManager.h"

GameSceneSession::GameSceneSession(const SessionOptions& options) : _options(options) {
    // Bad content throws here (ContentError), before anything is built.
    Build(ShippedContent::Load(options.contentFolder));
    engine::Log::Info("Content loaded from " + ContentFolder().string());
    _level = CurrentLevel();
    // A chosen level, a hand-made one or the editor's test play is what the player asked for:
    // it plays at once.
    _mapDue = options.startScreen && _content->startScreen && options.startLevel == 0 &&
              options.levelLink.empty() && options.levelFile.empty();
}

std::string GameSceneSession::MissingSection(const GameData& data) const {
    if (_options.section.empty() || data.sections.Find(_options.section))
        return {};
    std::string names;
    for (const SectionData& section : data.sections.templates)
        names += (names.empty() ? "" : ", ") + section.name;
    return "No section template is named \"" + _options.section +
           "\" in the content (its templates: " + names + ")";
}

std::shared_ptr<const HandMadeLevel> GameSceneSession::HandMade(const GameData& data) const {
    if (!_options.levelLink.empty())
        return std::make_shared<const HandMadeLevel>(LevelLink::Open(_options.levelLink, data));
    if (_options.levelFile.empty())
        return nullptr;
    const FolderContentFiles folder(_options.levelFile.parent_path());
    const std::string name = _options.levelFile.filename().string();
    const std::optional<std::string> text = folder.Read(name);
    if (!text)
        throw ContentError(name, "", folder.WhyUnreadable(name));
    return std::make_shared<const HandMadeLevel>(ContentLoader::LoadLevel(*text, data));
}

void GameSceneSession::Build(std::shared_ptr<const GameData> data) {
    if (const std::string missing = MissingSection(*data); !missing.empty())
        throw std::invalid_argument(missing);
    GameSceneOptions build;
    build.data = std::move(data);
    build.onlySection = _options.section;
    build.levelSeed = _options.seed;
    build.startLevel = _options.startLevel;
    build.handMade = HandMade(*build.data);
    // The old scene goes before the assets its objects use.
    _finger.reset();
    _scene.reset();
    _content.reset();
    _scene = std::make_unique<engine::Scene>();
    _content =
        _options.mode == GameMode::Advert ? BuildAdvertScene(*_scene, build) : BuildGameScene(*_scene, build);
    _content->level->OnLevelEnded.Add<&GameSceneSession::OnLevelEnded>(this);
    _content->level->OnLevelBegun.Add<&GameSceneSession::OnLevelBegun>(this);
    for (engine::Button* editor : {_content->levelMap.editor, _content->pauseWindow.editor})
        if (editor)
            editor->OnClick.Add(this, [this] { _swapAsked = true; });
    _ended.reset();
    _begun = false;
    _laidOutFor = {};
    if (_options.autoFinger) {
        AutoFinger::Sources sources;
        sources.army = _content->army.goodGuys.get();
        sources.zones = &_content->BattleZones();
        sources.sections = &_content->level->Sections();
        sources.camera = _content->camera;
        _finger.emplace(sources);
    }
}

std::string GameSceneSession::ReloadContent() {
    std::shared_ptr<const GameData> data;
    try {
        data = ShippedContent::Load(_options.contentFolder);
    } catch (const ContentError& error) {
        engine::Log::Error(std::string(error.what()) + "; the old content plays on");
        return error.what();
    }
    if (const std::string missing = MissingSection(*data); !missing.empty()) {
        engine::Log::Error(missing + "; the old content plays on");
        return missing;
    }
    // The level reached so far is saved before the old scene goes, and the new one goes on from
    // it: from memory, not from the file, which holds an older level when that save failed.
    const engine::ScreenSize screen = _scene->Screen();
    const int level = _content->playerData ? _content->playerData->ReachedLevel() : CurrentLevel();
    _scene->NotifyPause(true);
    Build(std::move(data));
    if (_content->playerData)
        _content->playerData->GoOnFrom(level);
    _scene->SetScreen(screen);
    _phase = Phase::Playing;
    _level = CurrentLevel();
    _levelFrames = 0;
    _framesWithoutChange = 0;
    engine::Log::Info("Content reloaded from " + ContentFolder().string());
    return {};
}

GameSceneSession::~GameSceneSession() = default;

std::filesystem::path GameSceneSession::ContentFolder() const {
    return _options.contentFolder.empty() ? ShippedContent::Folder() : _options.contentFolder;
}

int GameSceneSession::CurrentLevel() const {
    return _content->playerData ? _content->playerData->CurrentLevel()
                                : static_cast<int>(_reports.size()) + 1;
}

void GameSceneSession::PrepareFrame(std::int64_t /*frame*/) {
    const engine::ScreenSize screen = _scene->Screen();
    if (screen.width != _laidOutFor.width || screen.height != _laidOutFor.height) {
        _content->LayOutInterface(*_scene);
        _laidOutFor = screen;
    }
    OpenMapWhenBuilt();
    TrackLevel();
    if (_phase == Phase::Playing) {
        ++_levelFrames;
        if (_finger) {
            DriveFinger();
            GiveUpWhenStalled();
        }
    } else if (PressesForThePlayer()) {
        PressForThePlayer();
    }
}

// The map shows over the level "继续" goes on with, so that level is built first (a piece a frame).
void GameSceneSession::OpenMapWhenBuilt() {
    // Before the first level has begun there is nothing to build and the assembler reads complete.
    if (!_mapDue || !_content->level || _content->level->Description().pieces.empty() ||
        !_content->level->Complete())
        return;
    _mapDue = false;
    ShowStartScreen();
}

void GameSceneSession::TrackLevel() {
    // A start heard while playing is a restart of the level under way; it is not a new one.
    const bool begun = std::exchange(_begun, false);
    if (_phase == Phase::Playing) {
        if (!_ended)
            return;
        EndLevel(_ended->won, false, _ended->reason);
        _phase = _ended->won ? Phase::Won : Phase::Lost;
        _ended.reset();
    } else if (begun) {
        // Back into play: a new level (or the same one again).
        _level = CurrentLevel();
        _levelFrames = 0;
        _phase = Phase::Playing;
        _ended.reset();
    }
}

void GameSceneSession::GiveUpWhenStalled() {
    const std::size_t armies =
        _content->army.goodGuys->Pooled().Count() * 100000 + _content->army.badGuys->Pooled().Count();
    _framesWithoutChange = armies == _lastArmies ? _framesWithoutChange + 1 : 0;
    _lastArmies = armies;
    if (_framesWithoutChange < kStallFrames)
        return;
    _framesWithoutChange = 0;
    EndLevel(false, true);
    _levelFrames = 0;
    Restart();
}

void GameSceneSession::EndLevel(bool won, bool stalled, const std::string& reason) {
    LevelReport report;
    report.level = _level;
    report.won = won;
    report.stalled = stalled;
    report.reason = reason;
    report.frames = _levelFrames;
    report.soldiersLeft = static_cast<int>(_content->army.goodGuys->Pooled().Count());
    report.enemiesLeft = static_cast<int>(_content->army.badGuys->Pooled().Count());
    _reports.push_back(report);
    _framesSinceEnd = 0;
}

bool GameSceneSession::PressesForThePlayer() const {
    if (Finished())
        return false;
    return _options.autoFinger || (_options.headless && _options.timeline.empty());
}

// Waits until the window is up (the won window comes after a delay), then presses its button the
// way a player would; the finger stays off the soil meanwhile.
void GameSceneSession::PressForThePlayer() {
    if (_finger)
        _scene->GetInput().ClearTouches();
    if (++_framesSinceEnd < kAutoPressDelayFrames)
        return;
    if (_content->gameManager) {
        engine::Button* button = _phase == Phase::Won ? _content->nextButton : _content->retryButton;
        if (button->IsActiveAndEnabled())
            button->Click();
        return;
    }
    if (_phase == Phase::Lost) {
        _content->restartButton->Click();
        return;
    }
    // The advert level has no end of its own: when every zone has fallen it starts again (the
    // restart clears the field of the army too).
    _content->adLevelManager->Restart();
}

void GameSceneSession::DriveFinger() {
    engine::Touch touch;
    engine::Input& input = _scene->GetInput();
    input.ClearTouches();
    if (_finger->NextTouch(touch))
        input.SetTouch(touch);
}

void GameSceneSession::Restart() {
    if (_content->gameManager) {
        _content->gameManager->Play();
    } else {
        _content->adLevelManager->Restart();
    }
}

bool GameSceneSession::Finished() const {
    return _options.maxLevels > 0 && static_cast<int>(_reports.size()) >= _options.maxLevels;
}

int GameSceneSession::ExitCode() const {
    if (_options.maxLevels > 0 && !Finished())
        return 1;
    if (_options.autoFinger) {
        for (const LevelReport& report : _reports)
            if (!report.won)
                return 1;
    }
    return 0;
}

std::string GameSceneSession::Summary() {
    std::string text;
    for (const LevelReport& report : _reports)
        text += report.Line() + "\n";
    int won = 0;
    for (const LevelReport& report : _reports)
        won += report.won ? 1 : 0;
    text += std::to_string(_reports.size()) + " levels played, " + std::to_string(won) + " won";
    if (_options.maxLevels > 0 && !Finished())
        text += "; asked for " + std::to_string(_options.maxLevels) + ", the run ended first";
    if (_phase == Phase::Playing && _levelFrames > 0)
        text += "; level " + std::to_string(_level) + " unfinished after " + std::to_string(_levelFrames) +
                " frames";
    if (_content->startScreen && _content->startScreen->IsOpen())
        text += "; on the level map";
    return text;
}

bool GameSceneSession::Paused() const {
    if (_content->startScreen && _content->startScreen->IsOpen())
        return true;
    return _content->pause ? _content->pause->Paused() : GameSession::Paused();
}

bool GameSceneSession::TakeSwapAsked() {
    return std::exchange(_swapAsked, false);
}

void GameSceneSession::ShowStartScreen() {
    if (_content->startScreen)
        _content->startScreen->Open();
}

void GameSceneSession::SetPaused(bool paused) {
    if (!_content->pause) {
        GameSession::SetPaused(paused);
        return;
    }
    if (paused) {
        // The map already holds the game; the pause window is not opened over it.
        if (!(_content->startScreen && _content->startScreen->IsOpen()))
            _content->pause->Pause();
        return;
    }
    _content->pause->Resume();
    if (_content->startScreen)
        _content->startScreen->Close(); // P on the map goes on too
}

bool GameSceneSession::SettingsChanged() {
    if (_content->pause)
        _content->pause->ShowSettings();
    return _content->progress ? _content->progress->SettingsChanged() : true;
}

bool GameSceneSession::HasPauseWindow() const {
    return _content->pause != nullptr;
}
