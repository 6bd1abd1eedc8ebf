#include "app/headless/EditorSession.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "commons/extensions/CameraExtensions.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/scene/SceneNode.h"
#include "level/LevelAssembler.h"
#include "level/LevelManager.h"

namespace {

// The level the editor opens with: the one the options name, else the editor's first level.
void OpenAskedLevel(const SessionOptions& options, const GameData& data, LevelEditor& editor) {
    try {
        if (!options.levelLink.empty()) {
            editor.Import(ContentLoader::LevelJson(LevelLink::Open(options.levelLink, data)));
        } else if (!options.levelFile.empty()) {
            const FolderContentFiles folder(options.levelFile.parent_path());
            const std::string name = options.levelFile.filename().string();
            const auto text = folder.Read(name);
            const std::string refused = text ? editor.Import(*text) : name + " " + folder.WhyUnreadable(name);
            if (!refused.empty())
                throw std::runtime_error(refused);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The editor starts with a level of its own: ") + error.what());
    }
}

} // namespace

EditorSession::EditorSession(const SessionOptions& options)
    : _options(options), _data(ShippedContent::Load(options.contentFolder)), _editor(*_data) {
    OpenAskedLevel(options, *_data, _editor);
    Build();
}

EditorSession::~EditorSession() = default;

// The field is the game built from the level: while editing from the last playable state (the
// loader refuses the others), for a test play from the level itself.
void EditorSession::Build() {
    SessionOptions game = _options;
    game.editor = false;
    game.levelFile.clear();
    game.maxLevels = 0;
    game.autoFinger = _playing && _options.autoFinger;
    if (!_editor.Problem().empty() && _game) {
        _dirty = false; // the last playable field stays up under the verdict
        ShowVerdict();
        return;
    }
    game.levelLink = LevelLink::Encode(_editor.Level());
    std::optional<engine::ScreenSize> screen;
    if (_game)
        screen = _game->Scene().Screen();
    // The old field may be the one running this very call (a button of its bar), and the front end
    // holds its scene for the rest of the frame: it goes at the next frame's start.
    _bar.reset();
    if (_game)
        _retired.push_back(std::move(_game));
    _game = std::make_unique<GameSceneSession>(game);
    if (screen)
        _game->Scene().SetScreen(*screen);
    Wire();
    _settle = _playing ? 0 : kSettleFrames;
    _held = false;
    _dirty = false;
}

void EditorSession::Wire() {
    _bar = std::make_unique<EditorBar>(*_game->Content().canvas);
    for (int i = 0; i < EditorBar::kControlCount; ++i) {
        const auto control = static_cast<EditorBar::Control>(i);
        _bar->Button(control).OnClick.Add(this, [this, control] { Press(control); });
    }
    _bar->BackButton().OnClick.Add(this, [this] { BackToEditor(); });
    _bar->SetPlaying(_playing);
    _bar->ShowTool(_tool);
    LayOutBar();
    ShowVerdict();
}

void EditorSession::LayOutBar() {
    const engine::ScreenSize screen = _game->Scene().Screen();
    _bar->Layout(screen.width > screen.height);
    if (auto* scaler = _game->Content().canvas->GetComponent<engine::CanvasScaler>())
        scaler->Apply(screen);
}

void EditorSession::ShowVerdict() {
    if (!_bar)
        return;
    _bar->ShowVerdict(EditorBar::VerdictLine(_editor.Problem()), _editor.Problem().empty());
    engine::Vec2 point;
    engine::Camera* camera = _game->Content().camera;
    if (!_playing && camera && _editor.ProblemPlace(point)) {
        const engine::Vec3 origin = _game->Content().level->GetSite().origin;
        const engine::Vec3 pixel = camera->WorldToScreenPoint({origin.x + point.x, point.y, origin.z});
        _bar->ShowMark(pixel.z > 0, {pixel.x, pixel.y});
    } else {
        _bar->ShowMark(false);
    }
}

// Held still: the game's own bar is put away (its pause button would open the game's window)
// and the camera stands where the designer scrolled it.
void EditorSession::Hold() {
    if (_game->Content().gameWindow)
        _game->Content().gameWindow->SetActive(false);
    engine::Camera* camera = _game->Content().camera;
    if (!camera)
        return;
    if (!_viewY)
        _viewY = camera->Node().Position().y;
    PlaceView();
    ShowVerdict();
}

// The frame that holds the field still still ticks once, and the game's camera follows the army
// in it: the view is put back whenever the field is held.
void EditorSession::PlaceView() {
    engine::Camera* camera = _game->Content().camera;
    if (!camera || !_viewY || _playing)
        return;
    engine::Vec3 at = camera->Node().Position();
    if (at.y == *_viewY)
        return;
    at.y = *_viewY;
    camera->Node().SetPosition(at);
    ShowVerdict();
}

void EditorSession::PrepareFrame(std::int64_t frame) {
    _retired.clear();
    const engine::ScreenSize screen = _game->Scene().Screen();
    if (_bar && _bar->Wide() != (screen.width > screen.height)) {
        LayOutBar(); // a turned phone or a resized window
        ShowVerdict();
    }
    if (!_playing) {
        // While the field is rebuilt (the game runs a few frames) the finger still paints, and
        // nothing of it reaches the game.
        TakePausedTouches(_game->Scene().GetInput());
        _game->Scene().GetInput().ClearTouches();
        if (_dirty && !_fingerDown)
            Build();
        _game->PrepareFrame(frame);
        // The level is built a piece a frame; once whole it is held still.
        if (_settle > 0 && --_settle <= 0 && !_game->Content().levelManager->LevelComplete())
            _settle = 1;
        if (_settle == 0 && !_held) {
            _held = true;
            Hold();
        }
        return;
    }
    _game->PrepareFrame(frame);
    TrackPlay();
}

void EditorSession::TrackPlay() {
    if (_endFrames < 0 && _game->Reports().size() > _reportsAtPlay) {
        _endFrames = 0;
        ++_playsEnded;
        _playsWon += _game->Reports().back().won ? 1 : 0;
        engine::Log::Info("Test play ended: " + _game->Reports().back().Line());
    }
    if (_endFrames >= 0 && ++_endFrames >= kBackAfterEndFrames)
        BackToEditor();
}

void EditorSession::BackToEditor() {
    if (!_playing)
        return;
    _playing = false;
    _endFrames = -1;
    Build();
}

std::string EditorSession::OpenLevel(const std::string& json) {
    BackToEditor();
    std::string refused = _editor.Import(json);
    if (refused.empty()) {
        _selectedZone = -1;
        _dirty = true;
    }
    ShowVerdict();
    return refused;
}

bool EditorSession::TakeSwapAsked() {
    return std::exchange(_swapAsked, false);
}

bool EditorSession::Paused() const {
    if (_playing)
        return _game->Paused();
    return _held && !_dirty;
}

void EditorSession::SetPaused(bool paused) {
    if (_playing)
        _game->SetPaused(paused);
}

bool EditorSession::HasPauseWindow() const {
    return _playing ? _game->HasPauseWindow() : true;
}

void EditorSession::Restart() {
    if (_playing)
        _game->Restart();
}

bool EditorSession::Finished() const {
    return _options.maxLevels > 0 && _playsEnded >= _options.maxLevels;
}

int EditorSession::ExitCode() const {
    return 0;
}

std::string EditorSession::Summary() {
    return "Level editor: " + std::to_string(_playsEnded) + " test plays ended, " +
           std::to_string(_playsWon) + " won" +
           (_sharedLink.empty() ? "" : "; last shared link " + _sharedLink);
}

bool EditorSession::ToLevelPoint(engine::Vec2 pixel, engine::Vec2& point) const {
    const engine::Camera* camera = _game->Content().camera;
    if (!camera || !_bar)
        return false;
    const engine::ScreenSize screen = _game->Scene().Screen();
    const auto* scaler = _game->Content().canvas->GetComponent<engine::CanvasScaler>();
    if (_bar->Covers(pixel, engine::ScreenAnchor::SafeArea(screen), scaler ? scaler->ScaleFor(screen) : 1.0f))
        return false;
    const engine::Vec3 origin = _game->Content().level->GetSite().origin;
    engine::Vec3 world;
    const engine::Plane plane{{0, 0, -1}, origin.z};
    if (!Thornvale::Commons::Extensions::CameraExtensions::ScreenToPlanePoint(*camera, {pixel.x, pixel.y, 0},
                                                                              plane, world))
        return false;
    point = {world.x - origin.x, world.y};
    return true;
}

void EditorSession::TakePausedTouches(engine::Input& input) {
    if (_playing)
        return;
    if (_held)
        PlaceView();
    if (input.TouchCount() == 0) {
        _fingerDown = false;
        _lastPaint.reset();
        return;
    }
    const engine::Touch touch = input.GetTouch(0);
    const bool start = !_fingerDown;
    _fingerDown = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    engine::Vec2 point;
    if (ToLevelPoint(touch.position, point))
        PaintAt(point, start);
    if (!_fingerDown)
        _lastPaint.reset();
}

void EditorSession::PaintAt(engine::Vec2 point, bool strokeStart) {
    bool changed = false;
    switch (_tool) {
    case EditorBar::Dig:
        // A dragged finger opens a cave every half radius, so a stroke is a tunnel.
        if (!_lastPaint ||
            std::hypot(point.x - _lastPaint->x, point.y - _lastPaint->y) >= kDigRadius * 0.5f) {
            changed = _editor.PaintOut(point, kDigRadius);
            _lastPaint = point;
        }
        break;
    case EditorBar::Fill:
        changed = _editor.PaintIn(point);
        break;
    case EditorBar::Recruits:
        if (strokeStart)
            changed = _editor.PlaceRecruits(point, kRecruitsPerTap);
        break;
    case EditorBar::Zone:
        if (strokeStart) {
            const LevelEditor::Place place = _editor.PlaceAt(point);
            if (place.piece >= 0 && _editor.Level().pieces[static_cast<std::size_t>(place.piece)].zone) {
                _selectedZone = place.piece; // a tap on a zone picks it for the enemy buttons
            } else if (place.piece >= 0 && _editor.AddZone(place.piece)) {
                _selectedZone = place.piece + 1;
                changed = true;
            }
        }
        break;
    case EditorBar::Remove:
        if (strokeStart) {
            changed = _editor.RemovePiece(_editor.PlaceAt(point).piece);
            if (changed)
                _selectedZone = -1;
        }
        break;
    default:
        break;
    }
    if (changed)
        _dirty = true;
    ShowVerdict();
}

void EditorSession::Press(EditorBar::Control control) {
    const HandMadeLevel& level = _editor.Level();
    const auto zone = [&]() {
        if (_selectedZone >= 0 && static_cast<std::size_t>(_selectedZone) < level.pieces.size() &&
            level.pieces[static_cast<std::size_t>(_selectedZone)].zone)
            return _selectedZone;
        return static_cast<int>(level.pieces.size()) - 1;
    };
    bool changed = false;
    switch (control) {
    case EditorBar::Dig:
    case EditorBar::Fill:
    case EditorBar::Recruits:
    case EditorBar::Zone:
    case EditorBar::Remove:
        _tool = control;
        if (_bar)
            _bar->ShowTool(_tool);
        break;
    case EditorBar::MoreEnemies:
    case EditorBar::FewerEnemies: {
        const int piece = zone();
        if (piece < 0)
            break;
        const int step = control == EditorBar::MoreEnemies ? kEnemyStep : -kEnemyStep;
        changed = _editor.SetZoneEnemies(
            piece, std::max(1, level.pieces[static_cast<std::size_t>(piece)].enemies + step));
        break;
    }
    case EditorBar::AddSection: {
        const auto& templates = _data->sections.templates;
        const std::string name =
            templates.empty() ? std::string() : templates[_templateTurn++ % templates.size()].name;
        changed = _editor.AddSection(name);
        break;
    }
    case EditorBar::MoreArmy:
        changed = _editor.SetArmy(level.army + kArmyStep);
        break;
    case EditorBar::FewerArmy:
        changed = _editor.SetArmy(std::max(1, level.army - kArmyStep));
        break;
    case EditorBar::Undo:
        changed = _editor.Undo();
        break;
    case EditorBar::Redo:
        changed = _editor.Redo();
        break;
    case EditorBar::ViewUp:
    case EditorBar::ViewDown:
        if (_viewY)
            *_viewY += control == EditorBar::ViewUp ? kViewStep : -kViewStep;
        if (_game && !_playing)
            Hold();
        break;
    case EditorBar::Play:
        if (!_editor.Problem().empty())
            break;
        _playing = true;
        _reportsAtPlay = 0;
        _endFrames = -1;
        Build();
        break;
    case EditorBar::Share:
        Share();
        break;
    case EditorBar::ToGame:
        _swapAsked = true;
        break;
    case EditorBar::Band:
        changed = _editor.SetBand((level.band + 1) % std::max(1, _editor.BandCount()));
        break;
    default:
        break;
    }
    if (changed) {
        _dirty = true;
        ShowVerdict();
    }
}

// The link goes to the log (the page puts it in its address) and the level file into the data
// folder, so the next editor can open it again.
void EditorSession::Share() {
    if (!_editor.Problem().empty())
        return;
    _sharedLink = LevelLink::Encode(_editor.Level());
    // The file first: the page keeps it with the link when it hears of the link.
    const std::filesystem::path file = engine::PersistentData::Path() / kSharedFile;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << _editor.Json();
    out.close();
    if (out)
        engine::Log::Info("Level file written to " + file.string());
    else
        engine::Log::Warning("The level could not be written to " + file.string());
    engine::Log::Info("Level link: " + _sharedLink);
}
