#include "feedback/CameraShaker.h"

#include "army/BattleZone.h"
#include "engine/scene/Scene.h"
#include "feedback/ShakeableTransform.h"

void CameraShaker::OnCreate() {
    _shaker = GetComponent<ShakeableTransform>();
    BattleZone::OnBattleZoneConquered.Add<&CameraShaker::OnZoneConquered>(this);
}

// The event is program-wide and outlives any scene: a shaker that is gone must leave it, whether
// it was destroyed in play or went with its scene (which runs no hooks).
void CameraShaker::OnDestroyed() { BattleZone::OnBattleZoneConquered.Remove<&CameraShaker::OnZoneConquered>(this); }

CameraShaker::~CameraShaker() { BattleZone::OnBattleZoneConquered.Remove<&CameraShaker::OnZoneConquered>(this); }

void CameraShaker::OnZoneConquered(BattleZone* /*zone*/) { Shake(); }

void CameraShaker::Shake() {
    if (_shaker) _shaker->InduceStress(_inducedStress);
}

void CameraShaker::OnFrame() {
    if (GetScene()->GetInput().KeyPressedThisFrame(engine::Key::Space)) Shake();
}
