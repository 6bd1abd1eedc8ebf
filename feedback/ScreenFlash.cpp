/*
 * A single alpha value drives the flash: a conquered zone raises it, each frame lowers it, and the
 * element's colour and visibility are derived from it.
 */
#include "feedback/ScreenFlash.h"

#include <algorithm>

#include "army/BattleZone.h"
#include "engine/core/GameTime.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/SceneNode.h"

void ScreenFlash::OnCreate() {
    Listen(BattleZone::OnBattleZoneConquered.Subscribe<&ScreenFlash::OnZoneConquered>(this));
    Show();
}

void ScreenFlash::Flash() {
    // A zone that falls during a fade restarts the flash at its peak; flashes don't add up.
    _alpha = std::clamp(_peakAlpha, 0.0f, 1.0f);
    Show();
}

void ScreenFlash::OnFrame() {
    if (_alpha > 0.0f) {
        // The fade is linear: a peak of 0.35 over 0.25 s loses 0.07 in a 0.05 s frame. With no
        // duration set, the whole alpha goes at once.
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
