#include "feedback/ArmyFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "commons/controls/TouchManager.h"
#include "engine/core/GameTime.h"
#include "engine/scene/SceneNode.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"

using Thornvale::Commons::Controls::TouchManager;

namespace {
constexpr float kNoSoldierYet = -std::numeric_limits<float>::infinity();
}

ArmyFollow::ArmyFollow(const ArmyFollow& other)
    : Component(other), ArmyFollowSettings(other), _maxY(kNoSoldierYet) {}

void ArmyFollow::OnCreate() {
    _maxY = kNoSoldierYet;
    if (TouchManager* input = _input.Get()) {
        input->OnTouchDown.Add<&ArmyFollow::FingerDown>(this);
        input->OnTouchUp.Add<&ArmyFollow::FingerUp>(this);
    }
    _startingPos = Node().Position();
    if (ABattleZoneSource* level = _levelManager.Get())
        _onLevelBegun = level->Assembler().OnLevelBegun.Subscribe<&ArmyFollow::OnLevelBegun>(this);
}

// The touch manager may outlive the camera; it must not call a camera that is gone.
void ArmyFollow::Unsubscribe() {
    if (TouchManager* input = _input.Get()) {
        input->OnTouchDown.Remove<&ArmyFollow::FingerDown>(this);
        input->OnTouchUp.Remove<&ArmyFollow::FingerUp>(this);
    }
    _onLevelBegun.End();
}

void ArmyFollow::Init() {
    _maxY = kNoSoldierYet;
    _frontLostFor = 0.0f;
    Node().SetPosition(_startingPos);
}

float ArmyFollow::UpdateMaxY() {
    if (_army && !_army->Pooled().Empty()) {
        float highest = kNoSoldierYet;
        for (const GuyController* guy : _army->Pooled()) highest = std::max(highest, guy->Node().Position().y);
        _maxY = std::max(_maxY, highest);
        ComeBackForStragglers(highest);
    }
    const ABattleZoneSource* source = _levelManager.Get();
    const std::vector<BattleZone*>* zones = source ? &source->BattleZones() : nullptr;
    if (!zones || zones->empty()) return _maxY;
    const std::size_t last = zones->size() - 1;
    for (std::size_t k = 0; k < zones->size(); ++k) {
        const BattleZone* zone = (*zones)[k];
        if (zone->Conquered()) continue;
        const float offset = k == last ? _finalBattleZoneYOffset : _battleZoneYOffset;
        _maxY = std::min(_maxY, zone->Node().Position().y + offset);
    }
    return std::min(_maxY, zones->back()->Node().Position().y);
}

void ArmyFollow::ComeBackForStragglers(float highestSoldier) {
    if (highestSoldier + _regroupDistance >= _maxY) {
        _frontLostFor = 0.0f;
        return;
    }
    _frontLostFor += Time().deltaTime;
    // The highest soldier left becomes the army's front, framed as the front always is.
    if (_frontLostFor >= _regroupSeconds) _maxY = highestSoldier;
}

void ArmyFollow::OnLateFrame() {
    const float smoothTime = _isDown ? _touchDownSmoothTime : _touchUpSmoothTime;
    const float target = UpdateMaxY() + _distance;
    engine::Vec3 position = Node().Position();
    // Without a soldier and without a zone there is nothing to follow: hold still rather than
    // chase an infinite target.
    if (!std::isfinite(target)) return;
    position.y = SmoothDamp(position.y, target, _velocity, smoothTime, _maxSpeed, Time().deltaTime);
    Node().SetPosition(position);
}

float ArmyFollow::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    const float change = std::min(maxChange, std::max(-maxChange, current - target));
    const float effectiveTarget = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = effectiveTarget + (change + temp) * decay;
    const bool overshoot = (target > current) ? result > target : result <= target;
    if (overshoot) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}
