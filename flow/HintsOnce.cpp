#include "flow/HintsOnce.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "army/BattleZone.h"
#include "army/Spawner.h"
#include "engine/core/GameTime.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "flow/ProgressManager.h"
#include "level/LevelAssembler.h"
#include "level/Section.h"
#include "terrain/BoxClipper.h"

namespace {
constexpr int kLookEveryFrames = 10; // what is on screen changes slowly; no need to look each frame
// The dig caption's heights (shares of the safe area): at kCaptionHeight where nothing is under
// it, else the nearest free height between the hand's stroke (which ends at 0.56) and the top.
constexpr float kCaptionHeight = 0.63f;
constexpr float kCaptionLowest = 0.58f, kCaptionHighest = 0.92f, kCaptionStep = 0.01f;
constexpr float kCountMargin = 16.0f;  // reference pixels between the army's count and the hand's stroke
constexpr float kRecruitReach = 0.35f; // world units round a recruit's centre that its body takes

// A tunnel is kept free as squares as wide as it is, half its width apart along its length: a
// slanting tunnel's own box would keep the caption off far more than the tunnel.
void AddTunnel(const BoxClipper& tunnel, const engine::Camera& camera, std::vector<engine::PixelRect>& kept) {
    const float across = std::min(tunnel._width, tunnel._height);
    const float along = std::max(tunnel._width, tunnel._height);
    const float turn = tunnel._rotationDegrees * 3.14159265f / 180.0f;
    // The long axis: the shape's own y when it is the taller way, else its x.
    const engine::Vec3 axis = tunnel._height >= tunnel._width
                                  ? engine::Vec3{-std::sin(turn), std::cos(turn), 0}
                                  : engine::Vec3{std::cos(turn), std::sin(turn), 0};
    const engine::Vec3 centre = tunnel.Node().Position();
    const int squares = std::max(1, static_cast<int>(std::ceil(2.0f * along / across)) - 1);
    for (int i = 0; i < squares; ++i) {
        const float t = squares == 1 ? 0.0f
                                     : (static_cast<float>(i) / static_cast<float>(squares - 1) - 0.5f) *
                                           (along - across);
        const engine::Vec3 at = centre + axis * t;
        const engine::Vec3 pixel = camera.WorldToScreenPoint(at);
        const float half = camera.WorldToScreenPoint(at + engine::Vec3{across * 0.5f, 0, 0}).x - pixel.x;
        kept.push_back({{pixel.x - half, pixel.y - half}, {pixel.x + half, pixel.y + half}});
    }
}

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
} // namespace

const char* HintsOnce::Text(const std::string& hint) {
    if (hint == kCounter)
        return "军队里的数字是你的士兵数";
    if (hint == kRecruits)
        return "挖到灰色士兵，他们会加入你";
    if (hint == kZone)
        return "数字是敌人数，兵要比敌人多";
    if (hint == kBridge)
        return "敌人全灭，桥放下了，前进！";
    return "";
}

void HintsOnce::OnCreate() {
    Listen(BattleZone::OnBattleZoneConquered.Subscribe<&HintsOnce::OnZoneConquered>(this));
}

void HintsOnce::OnStart() {
    if (_level)
        Listen(_level->OnLevelBegun.Subscribe<&HintsOnce::OnLevelBegun>(this));
}

void HintsOnce::OnZoneConquered(BattleZone*) {
    Offer(kBridge);
}

void HintsOnce::OnLevelBegun(const LevelDescription&) {
    // Not yet shown, so not marked seen: each comes again when its thing is next in view.
    _waiting.clear();
    ShowTitle();
    _titleFor = kTitleSeconds;
}

void HintsOnce::ShowTitle() {
    if (engine::SceneNode* toast = _toast.Get())
        toast->SetActive(false);
    if (engine::SceneNode* title = _title.Get())
        title->SetActive(true);
    _showing.clear();
}

void HintsOnce::Offer(const char* hint) {
    ProgressManager* progress = _progress.Get();
    if (!progress || progress->HintSeen(hint) || _showing == hint)
        return;
    for (const std::string& waiting : _waiting)
        if (waiting == hint)
            return;
    if (hint == std::string(kCounter)) {
        _waiting.emplace_back(hint);
        return;
    }
    // A thing in view goes before the counter, which can be read any time.
    auto counter = std::find(_waiting.begin(), _waiting.end(), kCounter);
    if (_showing == kCounter) {
        counter = _waiting.insert(counter, kCounter); // finished after this one
        _shownFor = _toastSeconds;
    }
    _waiting.insert(counter, hint);
}

bool HintsOnce::OnScreen(const engine::SceneNode& node) const {
    const engine::Camera* camera = _camera.Get();
    const engine::Scene* scene = GetScene();
    if (!camera || !scene || !node.ActiveInHierarchy())
        return false;
    const engine::Vec3 pixel = camera->WorldToScreenPoint(node.Position());
    const engine::ScreenSize screen = scene->Screen();
    // Well inside the picture, not just peeking in under the top bar.
    return pixel.z > 0 && pixel.x > 0 && pixel.x < static_cast<float>(screen.width) && pixel.y > 0 &&
           pixel.y < static_cast<float>(screen.height) * 0.75f;
}

void HintsOnce::LookForNewThings() {
    ProgressManager* progress = _progress.Get();
    // One lesson at a time: the rest waits until the drag is known, and the counter comes first.
    if (!progress || !progress->HintSeen(kDig))
        return;
    Offer(kCounter);
    if (_level && !progress->HintSeen(kZone)) {
        for (const BattleZone* zone : _level->BattleZones())
            if (zone && OnScreen(zone->Node()))
                Offer(kZone);
    }
    if (!progress->HintSeen(kRecruits)) {
        for (const Spawner* spawner : LevelSpawners())
            if (OnScreen(spawner->Node())) {
                Offer(kRecruits);
                break;
            }
    }
}

bool HintsOnce::CaptionCoversSomething(const std::vector<engine::PixelRect>& recruits) const {
    for (const engine::ScreenAnchor* anchor : {_digCaption.Get(), _digClose.Get()}) {
        const auto* element = anchor ? anchor->GetComponent<engine::ScreenElement>() : nullptr;
        if (!element)
            continue;
        const engine::PixelRect r = element->Rect();
        if (const engine::ScreenElement* bar = _bar.Get(); bar && r.max.y > bar->Rect().min.y)
            return true;
        for (const engine::PixelRect& recruit : recruits)
            if (Overlap(r, recruit))
                return true;
    }
    return false;
}

const std::vector<Spawner*>& HintsOnce::LevelSpawners() {
    _spawners.clear();
    // Walking the whole scene (every soil block, tuft and soldier) for them, once a frame while the
    // dig hint shows, was the largest part of a frame's work in the page; they are all in the
    // level's sections.
    if (!_level) {
        GetScene()->FindComponents(_spawners);
        return _spawners;
    }
    for (const Section* section : _level->Sections())
        if (section)
            section->Node().GetComponentsInChildren(_spawners);
    return _spawners;
}

void HintsOnce::PlaceDigCaption() {
    engine::ScreenAnchor* caption = _digCaption.Get();
    engine::ScreenAnchor* close = _digClose.Get();
    const engine::Camera* camera = _camera.Get();
    if (!caption || !close || !camera || !caption->Node().Parent())
        return;
    std::vector<engine::PixelRect>& recruits = _recruits;
    recruits.clear();
    for (const Spawner* spawner : LevelSpawners()) {
        if (!spawner->Node().ActiveInHierarchy())
            continue;
        const engine::Vec3 at = spawner->Node().Position();
        const engine::Vec3 pixel = camera->WorldToScreenPoint(at);
        const float reach = camera->WorldToScreenPoint(at + engine::Vec3{kRecruitReach, 0, 0}).x - pixel.x;
        recruits.push_back({{pixel.x - reach, pixel.y - reach}, {pixel.x + reach, pixel.y + reach}});
    }
    const std::size_t recruitsOnly = recruits.size();
    // The section's tunnels too: the army's way to the recruits is what the player is about to dig.
    if (_level) {
        for (const Section* section : _level->Sections()) {
            if (!section)
                continue;
            _tunnels.clear();
            section->Node().GetComponentsInChildren(_tunnels);
            for (const BoxClipper* tunnel : _tunnels)
                AddTunnel(*tunnel, *camera, recruits);
        }
    }
    const engine::ScreenSize screen = GetScene()->Screen();
    const float scale = caption->Node().Parent()->LossyScale().x;
    auto placeAt = [&](float height) {
        for (engine::ScreenAnchor* anchor : {caption, close}) {
            anchor->anchor.y = height;
            anchor->Place(screen, scale);
        }
    };
    const int steps = static_cast<int>((kCaptionHighest - kCaptionLowest) / kCaptionStep + 0.5f);
    // Free of recruits and tunnels if it can be; where a tunnel runs through every height (one up
    // the column's middle), free of recruits at least: they are what the player is to judge.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= 2 * steps; ++i) {
            // 0, +1, -1, +2, -2, ... steps from the usual height, within the allowed band.
            const float height =
                kCaptionHeight + static_cast<float>((i + 1) / 2 * (i % 2 == 1 ? 1 : -1)) * kCaptionStep;
            if (height < kCaptionLowest - 1e-4f || height > kCaptionHighest + 1e-4f)
                continue;
            placeAt(height);
            if (!CaptionCoversSomething(recruits))
                return;
        }
        recruits.resize(recruitsOnly);
    }
    placeAt(kCaptionHeight); // nowhere free: where it reads best
}

std::optional<engine::PixelRect> HintsOnce::ArmyCountBox() const {
    const engine::TextLabel* count = _armyCount.Get();
    const engine::Camera* camera = _camera.Get();
    if (!count || !camera || !count->Node().ActiveInHierarchy() || count->text.empty())
        return std::nullopt;
    // Its digits at the label's size, round the label's position.
    const float em = engine::TextLabel::kWorldUnitsPerFontPixel * count->fontSize *
                     std::fabs(count->Node().LossyScale().y);
    const engine::Vec3 at = count->Node().Position();
    const engine::Vec3 half{0.3f * em * static_cast<float>(count->text.size()), 0.6f * em, 0};
    return engine::PixelRect{camera->WorldToScreenPoint(at - half).XY(),
                             camera->WorldToScreenPoint(at + half).XY()};
}

void HintsOnce::PlaceDigStroke() {
    engine::ScreenAnchor* start = _digStart.Get();
    engine::ScreenAnchor* end = _digEnd.Get();
    const engine::ScreenElement* hand = _digHand.Get();
    if (!start || !end || !hand || !start->Node().Parent())
        return;
    const engine::ScreenSize screen = GetScene()->Screen();
    const float scale = start->Node().Parent()->LossyScale().x;
    start->Place(screen, scale);
    end->Place(screen, scale);
    const std::optional<engine::PixelRect> count = ArmyCountBox();
    if (!count)
        return;
    // How far the hand's picture reaches round its fingertip, the point that follows the stroke.
    const engine::PixelRect picture = hand->Rect();
    const engine::Vec2 tip = hand->Node().Position().XY();
    const engine::Vec2 reachLow = tip - picture.min, reachHigh = picture.max - tip;
    const engine::Vec3 from = start->Node().Position(), to = end->Node().Position();
    // Everything the hand covers on its way: the box round both ends, since the stroke is straight.
    auto swept = [&](float fromX, float toX) {
        return engine::PixelRect{{std::min(fromX, toX) - reachLow.x, std::min(from.y, to.y) - reachLow.y},
                                 {std::max(fromX, toX) + reachHigh.x, std::max(from.y, to.y) + reachHigh.y}};
    };
    const engine::Vec2 margin{kCountMargin * scale, kCountMargin * scale};
    const engine::PixelRect keptClear{count->min - margin, count->max + margin};
    if (!Overlap(swept(from.x, to.x), keptClear))
        return;
    // Straight up beside the count: on its right, or on its left where the right has no room. The
    // stroke still starts at the army and digs toward what lies above it.
    const engine::PixelRect safe = engine::ScreenAnchor::SafeArea(screen);
    float x = keptClear.max.x + reachLow.x;
    if (x + reachHigh.x > safe.max.x && keptClear.min.x - reachHigh.x - reachLow.x >= safe.min.x)
        x = keptClear.min.x - reachHigh.x;
    start->Node().SetPosition({x, from.y, from.z});
    end->Node().SetPosition({x, to.y, to.z});
}

void HintsOnce::ShowNextToast() {
    engine::SceneNode* toast = _toast.Get();
    if (!toast)
        return;
    if (_waiting.empty() || _titleFor > 0.0f) {
        ShowTitle();
        return;
    }
    _showing = _waiting.front();
    _waiting.pop_front();
    _shownFor = 0.0f;
    if (engine::TextLabel* text = _toastText.Get())
        text->text = Text(_showing);
    toast->SetActive(true);
    if (engine::SceneNode* title = _title.Get())
        title->SetActive(false);
    if (ProgressManager* progress = _progress.Get())
        progress->MarkHintSeen(_showing);
}

// Before the frame's own moves, with the camera as the last picture showed it; only until the
// player first carves, and then every frame, so the caption is never late.
void HintsOnce::OnFrame() {
    const ProgressManager* progress = _progress.Get();
    const engine::SceneNode* dig = _digHint.Get();
    if (progress && dig && dig->ActiveInHierarchy() && !progress->HintSeen(kDig)) {
        PlaceDigCaption();
        PlaceDigStroke();
    }
}

void HintsOnce::OnLateFrame() {
    ProgressManager* progress = _progress.Get();
    engine::SceneNode* dig = _digHint.Get();
    const engine::SceneNode* playing = _playing.Get();
    const bool inPlay = playing == nullptr || playing->ActiveInHierarchy();
    if (dig && progress) {
        // A touch that reaches the game in play carves (a press on a button never reaches it): the
        // drag is learnt.
        if (inPlay && GetScene()->GetInput().TouchCount() > 0)
            progress->MarkHintSeen(kDig);
        if (progress->HintSeen(kDig))
            dig->SetActive(false);
    }
    if (!inPlay) {
        if (engine::SceneNode* toast = _toast.Get())
            toast->SetActive(false);
        if (!_showing.empty())
            _waiting.push_front(_showing); // seen, but cut short: finish it later
        _showing.clear();
        return;
    }
    if (--_framesToLook <= 0) {
        _framesToLook = kLookEveryFrames;
        LookForNewThings();
    }
    _shownFor += Time().deltaTime;
    _titleFor -= Time().deltaTime;
    if (_showing.empty() || _shownFor >= _toastSeconds)
        ShowNextToast();
}
