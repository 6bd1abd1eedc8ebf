#include "feedback/ScreenFlash.h"

#include <algorithm>

#include "army/BattleZone.h"
#include "engine/core/GameTime.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/SceneNode.h"

ScreenFlash::ScreenFlash(const ScreenFlash& other)
    : Component(other), _element(other._element), _peakAlpha(other._peakAlpha), _seconds(other._seconds) {}

void ScreenFlash::OnCreate() {
    BattleZone::OnBattleZoneConquered.Remove<&ScreenFlash::OnZoneConquered>(this);
    BattleZone::OnBattleZoneConquered.Add<&ScreenFlash::OnZoneConquered>(this);
    Show();
}

// The event is program-wide and outlives any scene.
void ScreenFlash::OnDestroyed() {
    BattleZone::OnBattleZoneConquered.Remove<&ScreenFlash::OnZoneConquered>(this);
}

ScreenFlash::~ScreenFlash() {
    BattleZone::OnBattleZoneConquered.Remove<&ScreenFlash::OnZoneConquered>(this);
}

void ScreenFlash::Flash() {
    _alpha = std::clamp(_peakAlpha, 0.0f, 1.0f);
    Show();
}

void ScreenFlash::OnFrame() {
    if (_alpha > 0.0f) {
        const float fade = _seconds > 0.0f ? _peakAlpha * Time().deltaTime / _seconds : _alpha;
        _alpha = std::max(_alpha - fade, 0.0f);
    }
    Show(); // every frame, so the element is hidden however it was set up
}

void ScreenFlash::Show() {
    engine::ScreenElement* element = _element.Get();
    if (!element)
        return;
    element->color.a = _alpha;
    const bool shown = _alpha > 0.0f;
    if (element->Node().ActiveSelf() != shown)
        element->Node().SetActive(shown);
}
