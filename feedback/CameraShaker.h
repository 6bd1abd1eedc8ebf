#pragma once
// Shakes the camera when any battle zone is conquered, by adding a fixed stress to the trauma of
// the ShakeableTransform on the same node. The space key does the same (a test aid).
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

class BattleZone;
class ShakeableTransform;

// The designer values of CameraShaker, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind.
struct CameraShakerSettings {
    float _inducedStress = 0.0f; // trauma added per shake

    bool operator==(const CameraShakerSettings&) const = default;
};

class CameraShaker : public engine::Component, public CameraShakerSettings {
    ENGINE_COMPONENT(CameraShaker)
public:
    // --- designer values (CameraShakerSettings) ---
    using Settings = CameraShakerSettings;
    using Tuning = CameraShakerSettings; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    CameraShaker() = default;
    CameraShaker(const CameraShaker& other) : Component(other), CameraShakerSettings(other) {}

    void Shake();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnZoneConquered(BattleZone* zone);

    ShakeableTransform* _shaker = nullptr;
    engine::Subscription _onZoneConquered;
};
