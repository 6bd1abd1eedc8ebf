#include "army/BattleZoneTriggerEffect.h"

#include "army/BattleZone.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneNode.h"

void BattleZoneTriggerEffect::OnCreate() {
    _zone = GetComponentInParent<BattleZone>();
    _zone->OnConquered.Remove<&BattleZoneTriggerEffect::OnZoneConquered>(this);
    _zone->OnConquered.Add<&BattleZoneTriggerEffect::OnZoneConquered>(this);
}

void BattleZoneTriggerEffect::OnDestroyed() {
    if (_zone) _zone->OnConquered.Remove<&BattleZoneTriggerEffect::OnZoneConquered>(this);
}

void BattleZoneTriggerEffect::OnZoneConquered() {
    for (const auto& effect : _onZoneConquered)
        if (effect) effect->Play();
}
