#include "army/BattleZoneBridge.h"

#include "army/BattleZone.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;

void BattleZoneBridge::OnCreate() {
    _zone = GetComponentInParent<BattleZone>();
    Listen(_zone->OnInit.Subscribe<&BattleZoneBridge::ResetBridge>(this));
    Listen(_zone->OnConquered.Subscribe<&BattleZoneBridge::LowerBridge>(this));
    // Until the zone's first Init the bridge keeps the template's pose and barriers.
    _startingRot = engine::Quat::AngleAxis(_startingDegrees, {1, 0, 0});
    _targetRot = engine::Quat::AngleAxis(_targetDegrees, {1, 0, 0});
}

void BattleZoneBridge::ResetBridge() {
    Node().SetLocalRotation(_startingRot);
    _timePassed = 0.0f;
    _lowering = false;
    SetBarriersEnabled(true);
}

void BattleZoneBridge::LowerBridge() {
    _lowering = true;
}

void BattleZoneBridge::OnFrame() {
    if (!_lowering)
        return;
    _timePassed += Time().deltaTime;
    // After the swing the tween holds its end value, so the bridge stays down until the next reset.
    Node().SetLocalRotation(Interpolate::Between(_startingRot, _targetRot)
                                .In(_lowerSeconds)
                                .WithEase(Ease::EaseOutBounce)
                                .At(_timePassed, false));
    if (_timePassed >= _lowerSeconds - kBarrierOpenLead)
        SetBarriersEnabled(false);
}

void BattleZoneBridge::SetBarriersEnabled(bool enabled) {
    for (const auto& barrier : _barriers)
        if (barrier)
            barrier->SetEnabled(enabled);
}
