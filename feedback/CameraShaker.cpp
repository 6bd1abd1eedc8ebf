#include "feedback/CameraShaker.h"

#include "army/BattleZone.h"
#include "engine/scene/Scene.h"
#include "feedback/ShakeableTransform.h"

void CameraShaker::OnCreate() {
    _shaker = GetComponent<ShakeableTransform>();
    _onZoneConquered = BattleZone::OnBattleZoneConquered.Subscribe<&CameraShaker::OnZoneConquered>(this);
}

// The event is program-wide and outlives any scene: a shaker destroyed in play leaves it at once;
// one that goes with its scene (which runs no hooks) leaves it with its subscription.
void CameraShaker::OnDestroyed() {
    _onZoneConquered.End();
}

void CameraShaker::OnZoneConquered(BattleZone* /*zone*/) {
    Shake();
}

void CameraShaker::Shake() {
    if (_shaker)
        _shaker->InduceStress(_inducedStress);
}

void CameraShaker::OnFrame() {
    if (GetScene()->GetInput().KeyPressedThisFrame(engine::Key::Space))
        Shake();
}
