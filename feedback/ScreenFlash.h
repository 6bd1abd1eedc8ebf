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

// The designer values of ScreenFlash, one value, copied whole with the component.
struct ScreenFlashSettings {
    engine::Ref<engine::ScreenElement> _element;
    float _peakAlpha = 0.35f;
    float _seconds = 0.25f;

    bool operator==(const ScreenFlashSettings&) const = default;
};

class ScreenFlash : public engine::Component, public ScreenFlashSettings {
    ENGINE_COMPONENT(ScreenFlash)
public:
    // --- designer values (ScreenFlashSettings) ---
    using Settings = ScreenFlashSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    ScreenFlash() = default;
    // A copy has the designer values and a flash of its own.
    ScreenFlash(const ScreenFlash& other) : Component(other), ScreenFlashSettings(other) {}

    void Flash();
    float Alpha() const { return _alpha; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnZoneConquered(BattleZone*) { Flash(); }
    void Show();

    float _alpha = 0.0f;
};
