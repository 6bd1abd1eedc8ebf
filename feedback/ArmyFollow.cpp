#include "feedback/ArmyFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "commons/controls/TouchManager.h"
#include "engine/core/GameTime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"

using Thornvale::Commons::Controls::TouchManager;

namespace {
constexpr float kNoSoldierYet = -std::numeric_limits<float>::infinity();
// World units round a waiting recruit's centre that the framed field's top edge keeps clear of,
// and round the army's lowest soldier above the screen's bottom.
constexpr float kRecruitClearance = 0.6f;
constexpr float kArmyClearance = 0.5f;
// The start's framing widens at most this much over the lens's own.
constexpr float kMostStartWidening = 1.4f;
} // namespace

// The touch manager and the level may outlive the camera: the subscriptions end with it.
void ArmyFollow::OnCreate() {
    _maxY = kNoSoldierYet;
    if (TouchManager* input = _input.Get()) {
        Listen(input->OnTouchDown.Subscribe<&ArmyFollow::FingerDown>(this));
        Listen(input->OnTouchUp.Subscribe<&ArmyFollow::FingerUp>(this));
    }
    _startingPos = Node().Position();
    if (ABattleZoneSource* level = _levelManager.Get())
        Listen(level->Assembler().OnLevelBegun.Subscribe<&ArmyFollow::OnLevelBegun>(this));
}

void ArmyFollow::Init() {
    _maxY = kNoSoldierYet;
    _frontLostFor = 0.0f;
    _showWholeArmy = false;
    Node().SetPosition(_startingPos);
    if (engine::Camera* camera = _camera.Get(); camera && _widened)
        camera->framing.minHeight = _ownMinHeight;
    _widened = false;
    _heightVelocity = 0.0f;
    _starting = true;
}

float ArmyFollow::UpdateMaxY() {
    if (_army && !_army->Pooled().Empty()) {
        float highest = kNoSoldierYet;
        for (const GuyController* guy : _army->Pooled())
            highest = std::max(highest, guy->Node().Position().y);
        _maxY = std::max(_maxY, highest);
        ComeBackForStragglers(highest);
    }
    const ABattleZoneSource* source = _levelManager.Get();
    const std::vector<BattleZone*>* zones = source ? &source->BattleZones() : nullptr;
    if (!zones || zones->empty())
        return _maxY;
    const std::size_t last = zones->size() - 1;
    for (std::size_t k = 0; k < zones->size(); ++k) {
        const BattleZone* zone = (*zones)[k];
        if (zone->Conquered())
            continue;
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
    if (_frontLostFor >= _regroupSeconds)
        _maxY = highestSoldier;
}

bool ArmyFollow::ArmySpan(float& lowest, float& highest) const {
    if (!_army || _army->Pooled().Empty())
        return false;
    lowest = std::numeric_limits<float>::infinity();
    highest = kNoSoldierYet;
    for (const GuyController* guy : _army->Pooled()) {
        lowest = std::min(lowest, guy->Node().Position().y);
        highest = std::max(highest, guy->Node().Position().y);
    }
    return true;
}

void ArmyFollow::FrameHeight(float height, float smoothTime) {
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    // No speed limit of its own: the smoothing time alone paces the zoom.
    camera->framing.minHeight = SmoothDamp(camera->framing.minHeight, height, _heightVelocity, smoothTime,
                                           std::numeric_limits<float>::max(), Time().deltaTime);
}

float ArmyFollow::ClearTop(float top) {
    _recruits.clear();
    if (engine::Scene* scene = GetScene())
        scene->FindComponents(_recruits);
    // Raising the top past one recruit can land it on another one above: go on until it is clear.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Spawner* recruit : _recruits) {
            if (!recruit->Node().ActiveInHierarchy())
                continue;
            const float y = recruit->Node().Position().y;
            if (y - kRecruitClearance < top && top < y + kRecruitClearance) {
                top = y + kRecruitClearance;
                moved = true;
            }
        }
    }
    return top;
}

void ArmyFollow::FrameTheStart() {
    engine::Camera* camera = _camera.Get();
    if (!camera || camera->framing.width <= 0.0f)
        return;
    if (!_widened)
        _ownMinHeight = camera->framing.minHeight;
    _widened = true;
    camera->framing.minHeight = _ownMinHeight;
    const float own = camera->FramedHeight();
    const float eyeY = camera->Node().Position().y;
    const float top = ClearTop(eyeY + own * 0.5f);
    // Straight to it, not eased: the start's picture is already right on its first frame.
    camera->framing.minHeight = std::clamp(2.0f * (top - eyeY), own, own * kMostStartWidening);
    _heightVelocity = 0.0f;
}

void ArmyFollow::OnLateFrame() {
    const float smoothTime = _isDown ? _touchDownSmoothTime : _touchUpSmoothTime;
    float target = UpdateMaxY() + _distance;
    float lowest = 0.0f, highest = 0.0f;
    const engine::Camera* camera = _camera.Get();
    if (_showWholeArmy && ArmySpan(lowest, highest)) {
        // The lens's own framing, kept for when the whole army no longer needs showing.
        if (camera && !_widened)
            _ownMinHeight = camera->framing.minHeight;
        _widened = camera != nullptr;
        // Everyone left, with room above them for what is shown over the army.
        target = (lowest + highest + _wholeArmyMargin) * 0.5f;
        FrameHeight(std::max(_ownMinHeight, highest - lowest + 3.0f * _wholeArmyMargin), smoothTime);
    } else if (_isDown) {
        // The soil under the finger stays put while it carves.
        _velocity = 0.0f;
        _heightVelocity = 0.0f;
        return;
    } else if (_widened && !_starting) {
        FrameHeight(_ownMinHeight, smoothTime);
        if (camera && std::abs(camera->framing.minHeight - _ownMinHeight) < 1e-3f)
            _widened = false;
    }
    engine::Vec3 position = Node().Position();
    // Without a soldier and without a zone there is nothing to follow: hold still rather than
    // chase an infinite target.
    if (std::isfinite(target)) {
        position.y = SmoothDamp(position.y, target, _velocity, smoothTime, _maxSpeed, Time().deltaTime);
        Node().SetPosition(position);
    }
    if (_starting && !_showWholeArmy)
        FrameTheStart();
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
