#include "army/BattleZoneUI.h"

#include <string>

#include "army/BattleZone.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/render/TextLabel.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;

void BattleZoneUI::OnCreate() {
    _onInit = _battleZone->OnInit.Subscribe<&BattleZoneUI::OnBattleZoneInit>(this);
    const engine::Vec3 scale = Node().LocalScale();
    _startAnimation = {_animationMaxScale, _animationMaxScale, scale.z};
    _targetAnimation = scale;
    // The pop clock starts at the end of a pop, so a new display shows its first count without one.
    _timePassed = _animSeconds;
}

void BattleZoneUI::OnDestroyed() {
    _onInit.End();
}

void BattleZoneUI::SetZoneUI(bool cleared) {
    if (engine::SceneNode* countDisplay = _remaining->Node().Parent())
        countDisplay->SetActive(!cleared);
    _zoneCleared->SetActive(cleared);
}

void BattleZoneUI::ShowCount(int count) {
    _remaining->text = std::to_string(count);
}

// The pop clock is left running, so a freshly initialised zone shows its count without a pop
// (and a pop still under way when the zone is initialised again plays on).
void BattleZoneUI::OnBattleZoneInit() {
    SetZoneUI(false);
    _previousRemaining = _battleZone->RemainingBadGuys();
    ShowCount(_previousRemaining);
}

void BattleZoneUI::OnFrame() {
    _timePassed += Time().deltaTime;
    const int remaining = _battleZone->RemainingBadGuys();
    if (remaining != _previousRemaining) {
        _previousRemaining = remaining;
        if (remaining != 0)
            ShowCount(remaining);
        else
            SetZoneUI(true); // the label keeps its last text, hidden with its parent
        _timePassed = 0.0f;
    }
    Node().SetLocalScale(Interpolate::Between(_startAnimation, _targetAnimation)
                             .In(_animSeconds)
                             .WithEase(Ease::EaseOutBounce)
                             .At(_timePassed, false));
}
