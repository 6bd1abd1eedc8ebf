#include "app/desktop/GameRun.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/desktop/GameHost.h"
#include "app/desktop/Screenshot.h"
#include "commons/utilities/SaveWriter.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Scene.h"

using Thornvale::Commons::Utilities::SaveWriter;

namespace {

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", ms);
    return text;
}

constexpr int kSoundFileRate = 44100;

// What the loader refuses in a level file's text for the content the run plays, or nothing.
std::string RefusedLevel(const std::string& json, const std::filesystem::path& contentFolder) {
    try {
        ContentLoader::LoadLevel(json, *ShippedContent::Load(contentFolder));
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

GameRun::GameRun(const LaunchOptions& options, SessionFactory factory)
    : _options(options), _factory(factory ? std::move(factory) : SessionFactory(&CreateGameSession)),
      _editorShown(options.session.editor) {}

// A run that goes leaves nothing of its game unwritten.
GameRun::~GameRun() {
    SaveWriter::Current().Drain();
}

bool GameRun::Begin(int screenWidth, int screenHeight, std::ostream& errors) {
    std::optional<engine::TouchTimeline> replay;
    if (!_options.replay.empty()) {
        replay = engine::TouchTimeline::Load(_options.replay.string());
        if (!replay) {
            errors << "Cannot read the touch timeline \"" << _options.replay.string() << "\"\n";
            return false;
        }
    }
    if (!_options.session.dataFolder.empty())
        engine::PersistentData::SetPath(_options.session.dataFolder);
    engine::Random::Seed(_options.session.seed);
    try {
        _session = _factory(_options.Session());
    } catch (const std::exception& error) {
        // Bad content, or a section that is not there: one line, and no game.
        errors << error.what() << "\n";
        return false;
    }
    _session->Scene().SetScreen({screenWidth, screenHeight, _options.safeArea});
    _stepper = std::make_unique<FrameStepper>(*_session, _options.session.frameTime);
    if (replay)
        _stepper->SetReplay(std::move(*replay));
    if (!_options.record.empty()) {
        // The automatic finger plays by itself and presses the windows' buttons directly, so a
        // timeline of its touches would not replay its game: say so rather than write an empty file
        // in silence.
        if (_options.Session().autoFinger)
            errors << "Warning: --record keeps the live finger's touches; the automatic finger's are not "
                      "recorded\n";
        _recorder.emplace(_options.record);
        _stepper->SetRecorder(&*_recorder);
    }
    if (!_options.soundFile.empty()) {
        _sound = std::make_unique<engine::SoundRecorder>(kSoundFileRate, _options.session.frameTime);
        _stepper->SetSoundRecorder(_sound.get());
    }
    return true;
}

bool GameRun::SwapSession() {
    SessionOptions next = _options.Session();
    next.editor = !_editorShown;
    // Built from the launch's seed, so the game and the editor come back as they were launched.
    engine::Random::Seed(_options.session.seed);
    std::unique_ptr<GameSession> session;
    try {
        session = _factory(next);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(next.editor ? "The editor" : "The game") +
                           " could not be opened; this goes on: " + error.what());
        return false;
    }
    engine::Scene& old = _session->Scene();
    session->Scene().SetScreen(old.Screen());
    old.NotifyPause(true);
    // What the old session saved is on disk before the new one reads it or the player leaves.
    SaveWriter::Current().Drain();
    _stepper->SetSession(*session);
    _session = std::move(session);
    _editorShown = next.editor;
    engine::Log::Info(_editorShown ? "Level editor opened" : "Back to the game");
    return true;
}

std::string GameRun::OpenLevelFile(const std::filesystem::path& file) {
    const FolderContentFiles folder(file.parent_path());
    const std::string name = file.filename().string();
    const std::optional<std::string> text = folder.Read(name);
    std::string refused;
    if (!text)
        refused = name + " " + folder.WhyUnreadable(name);
    else if (!_editorShown)
        refused = RefusedLevel(
            *text, _options.session.contentFolder); // the game goes only for a level the editor will take
    if (refused.empty() && !_editorShown && !SwapSession())
        refused = "the level editor could not be opened";
    if (refused.empty())
        refused = _session->OpenLevel(*text);
    if (refused.empty())
        engine::Log::Info("Level opened in the editor from " + file.string());
    else
        engine::Log::Error("The level file was not opened: " + refused);
    return refused;
}

bool GameRun::Done() const {
    const std::int64_t limit = _options.FrameLimit();
    return (limit > 0 && _stepper->Frame() >= limit) || _session->Finished();
}

int GameRun::End(std::ostream& out) {
    if (_ended)
        return _session->ExitCode();
    _ended = true;
    int exitCode = 0;
    engine::Scene& scene = _session->Scene();
    if (!_options.screenshot.empty()) {
        if (Screenshot::Save(scene, _options.screenshot))
            out << "Screenshot written to " << std::filesystem::absolute(_options.screenshot).string()
                << "\n";
        else
            exitCode = 1;
    }
    scene.NotifyPause(true);
    scene.NotifyQuit();
    SaveWriter::Current().Drain();
    if (_recorder) {
        if (_recorder->Save())
            out << "Touches recorded in " << std::filesystem::absolute(_recorder->File()).string() << "\n";
        else
            exitCode = 1;
    }
    if (_sound) {
        if (_sound->WriteWav(_options.soundFile))
            out << "Sound written to " << std::filesystem::absolute(_options.soundFile).string() << "\n";
        else
            exitCode = 1;
    }
    out << _session->Summary() << "\n";
    out << "frames: " << _stepper->Frame() << "; tick " << _tickTimes.Describe();
    if (_frameWork.Count() > 0)
        out << "; frame " << _frameWork.Describe() << " (drawing median " << Milliseconds(_drawTimes.Median())
            << ")";
    out << "\n";
    return exitCode != 0 ? exitCode : _session->ExitCode();
}
