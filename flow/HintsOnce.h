#pragma once
// Hints that teach each thing once. The hand that shows the drag ("拖动手指，挖出通道") comes with
// every level start until the player has carved once; after that it never shows again. Every
// other hint is shown the first time its thing is on screen, for a few seconds, and never again:
// the army's counter, recruits waiting in their cave, a battle zone with its count, a bridge that
// lowered. The dig hint's caption takes the first of a few heights where it covers no recruit
// waiting in its cave, and the hand's stroke goes up beside the army's count rather than over it.
// What was shown is kept in the player's progress (ProgressManager), so a restart or the
// next launch does not repeat it.
//
// A level's start shows its title for kTitleSeconds before any hint takes its place, and hints the
// last level left waiting (its bridge, as it was won) are dropped: they would speak of what is no
// longer there. A hint of something now in view (recruits, a zone, a bridge) goes before the
// counter's, and cuts the counter's short to come while its thing is still there to see.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class ScreenAnchor;
class SceneNode;
class TextLabel;
} // namespace engine
class BattleZone;
class LevelAssembler;
struct LevelDescription;
class ProgressManager;
class Spawner;
class BoxClipper;

class HintsOnce : public engine::Component {
    ENGINE_COMPONENT(HintsOnce)
public:
    static constexpr const char* kDig = "dig";
    static constexpr const char* kCounter = "counter";
    static constexpr const char* kRecruits = "recruits";
    static constexpr const char* kZone = "zone";
    static constexpr const char* kBridge = "bridge";

    // --- designer values ---
    engine::Ref<ProgressManager> _progress;
    engine::Ref<engine::SceneNode> _digHint; // the tutorial hand with its caption
    engine::Ref<engine::SceneNode> _playing; // the in-play window: hints show only while it does
    engine::Ref<engine::SceneNode> _toast;   // the caption of the other hints
    engine::Ref<engine::TextLabel> _toastText;
    engine::Ref<engine::SceneNode> _title; // hidden while a hint shows in its place
    engine::Ref<engine::Camera> _camera;
    // The dig hint's caption and its button, moved up or down so that they cover no recruit.
    engine::Ref<engine::ScreenAnchor> _digCaption;
    engine::Ref<engine::ScreenAnchor> _digClose;
    engine::Ref<engine::ScreenElement> _bar; // the top bar, which the caption stays below
    // The hand and the marks its stroke starts and ends at, moved aside together when the army's
    // count stands in the stroke's way.
    engine::Ref<engine::ScreenElement> _digHand;
    engine::Ref<engine::ScreenAnchor> _digStart;
    engine::Ref<engine::ScreenAnchor> _digEnd;
    engine::Ref<engine::TextLabel> _armyCount;
    LevelAssembler* _level = nullptr;
    float _toastSeconds = 3.5f;
    static constexpr float kTitleSeconds = 2.5f;

    // The words of a hint.
    static const char* Text(const std::string& hint);
    // The hint on screen now (empty: none).
    const std::string& Showing() const { return _showing; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void OnZoneConquered(BattleZone* zone);
    void OnLevelBegun(const LevelDescription& level);
    void ShowTitle();
    void Offer(const char* hint);
    bool OnScreen(const engine::SceneNode& node) const;
    void LookForNewThings();
    // The recruits' spawners of the level in play, from its sections' trees (the whole scene's
    // when there is no level).
    const std::vector<Spawner*>& LevelSpawners();
    void PlaceDigCaption();
    void PlaceDigStroke();
    // The army's count as drawn, in pixels; nothing when it does not show.
    std::optional<engine::PixelRect> ArmyCountBox() const;
    bool CaptionCoversSomething(const std::vector<engine::PixelRect>& recruits) const;
    void ShowNextToast();

    std::deque<std::string> _waiting;
    std::string _showing;
    float _shownFor = 0.0f;
    float _titleFor = 0.0f; // seconds the title has still to stand before a hint may come
    int _framesToLook = 0;
    // Kept from frame to frame, so looking takes nothing from the heap.
    std::vector<Spawner*> _spawners;
    std::vector<BoxClipper*> _tunnels;
    std::vector<engine::PixelRect> _recruits; // and the tunnels' squares
};
