/*
 * Subscribes to the zone's OnConquered at creation and ends the subscription on destruction, so no
 * conquest reaches a destroyed component; empty effect references are skipped.
 */
#include "army/BattleZoneTriggerEffect.h"

#include "army/BattleZone.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneNode.h"

void BattleZoneTriggerEffect::OnCreate() {
    _zone = GetComponentInParent<BattleZone>();
    _onConquered = _zone->OnConquered.Subscribe<&BattleZoneTriggerEffect::OnZoneConquered>(this);
}

void BattleZoneTriggerEffect::OnDestroyed() {
    _onConquered.End();
}

void BattleZoneTriggerEffect::OnZoneConquered() {
    for (const auto& effect : _onZoneConquered)
        if (effect)
            effect->Play();
}
