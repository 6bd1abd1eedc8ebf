#pragma once
// Shakes the camera when any battle zone is conquered, by adding a fixed stress to the trauma of
// the ShakeableTransform on the same node. The space key does the same (a test aid).
#include "engine/scene/Component.h"

class BattleZone;
class ShakeableTransform;

class CameraShaker : public engine::Component {
    ENGINE_COMPONENT(CameraShaker)
public:
    // --- designer values ---
    float _inducedStress = 0.0f; // trauma added per shake

    CameraShaker() = default;
    CameraShaker(const CameraShaker& other) : Component(other), _inducedStress(other._inducedStress) {}
    ~CameraShaker() override;

    void Shake();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnZoneConquered(BattleZone* zone);

    ShakeableTransform* _shaker = nullptr;
};
