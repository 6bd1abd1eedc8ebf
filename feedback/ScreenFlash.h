#pragma once
// A short flash over the whole screen when a battle zone falls: the screen element jumps to
// _peakAlpha and fades out over _seconds. Between flashes its node is inactive, so the interface
// is exactly what it is without one. The element must sit on another node than this component.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ScreenElement;
}
class BattleZone;

class ScreenFlash : public engine::Component {
    ENGINE_COMPONENT(ScreenFlash)
public:
    // --- designer values ---
    engine::Ref<engine::ScreenElement> _element;
    float _peakAlpha = 0.35f;
    float _seconds = 0.25f;

    ScreenFlash() = default;
    ScreenFlash(const ScreenFlash& other);
    ~ScreenFlash() override;

    void Flash();
    float Alpha() const { return _alpha; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    void OnZoneConquered(BattleZone*) { Flash(); }
    void Show();

    float _alpha = 0.0f;
};
