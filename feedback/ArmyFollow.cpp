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
#include "level/SpawnZone.h"

using Thornvale::Commons::Controls::TouchManager;

namespace {
constexpr float kNoSoldierYet = -std::numeric_limits<float>::infinity();
// Without a starting cave's floor the start keeps this much field below the army's lowest soldier.
constexpr float kArmyClearance = 0.5f;
// Half a waiting recruit's figure: the framed field's top edge stays this far from its centre.
constexpr float kRecruitHalfHeight = 0.45f;
// A nudged edge clears the recruit it was cut by, not lands on its rim.
constexpr float kRecruitClearance = kRecruitHalfHeight + 0.01f;
// Nudges of the start's top edge past recruits before it settles for where it is.
constexpr int kMostNudges = 8;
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

bool ArmyFollow::FirstCaveTop(float& top) {
    _caves.clear();
    if (engine::Scene* scene = GetScene())
        scene->FindComponents(_caves);
    float firstCaveY = std::numeric_limits<float>::infinity();
    bool found = false;
    for (const SpawnZone* cave : _caves) {
        const float caveY = cave->Node().Position().y;
        if (!cave->Node().ActiveInHierarchy() || caveY >= firstCaveY)
            continue;
        // Only the recruits still waiting: those that joined have switched their nodes off.
        _recruits.clear();
        cave->Node().GetComponentsInChildren<Spawner>(_recruits);
        if (_recruits.empty())
            continue;
        firstCaveY = caveY;
        top = kNoSoldierYet;
        for (const Spawner* recruit : _recruits)
            top = std::max(top, recruit->Node().Position().y);
        found = true;
    }
    return found;
}

void ArmyFollow::CollectRecruits() {
    _recruits.clear();
    if (engine::Scene* scene = GetScene())
        scene->FindComponents(_recruits);
}

const Spawner* ArmyFollow::RecruitCutAt(float edge) const {
    for (const Spawner* recruit : _recruits)
        if (recruit->Node().ActiveInHierarchy() &&
            std::abs(recruit->Node().Position().y - edge) < kRecruitHalfHeight)
            return recruit;
    return nullptr;
}

float ArmyFollow::MovedPastRecruits(float edge, float direction) const {
    for (int nudge = 0; nudge < kMostNudges; ++nudge)
        if (const Spawner* cut = RecruitCutAt(edge))
            edge = cut->Node().Position().y + direction * kRecruitClearance;
    return edge;
}

// The smaller move that clears the edge and keeps both ends of the start in view: up past the
// recruits it cuts, or down below them.
float ArmyFollow::ClearOfRecruits(float eyeY, float halfHeight, float lowest, float highest) const {
    const float edge = eyeY + halfHeight;
    const float up = MovedPastRecruits(edge, 1.0f) - halfHeight;
    const float down = MovedPastRecruits(edge, -1.0f) - halfHeight;
    const bool upFits = up <= highest, downFits = down >= lowest;
    if (upFits && (!downFits || up - eyeY <= eyeY - down))
        return up;
    return downFits ? down : eyeY;
}

float ArmyFollow::StartFloor() const {
    if (std::isfinite(_startFloor))
        return _startFloor;
    float lowest = 0.0f, highest = 0.0f;
    return ArmySpan(lowest, highest) ? lowest - kArmyClearance : kNoSoldierYet;
}

// The framed field must reach from the starting cave's floor up to the first cave's highest
// recruit. Where the lens's own framed height holds that span, the camera only moves: to the
// height the front asks for, unless that cuts off either end. Where it does not, the framing
// widens to the span, as far as it may, and the camera looks at the span's middle.
bool ArmyFollow::FrameTheStart(float followY) {
    engine::Camera* camera = _camera.Get();
    float recruitTop = 0.0f;
    const float floor = StartFloor();
    if (!camera || camera->framing.width <= 0.0f || !FirstCaveTop(recruitTop) || !std::isfinite(floor))
        return false;
    if (!_widened)
        _ownMinHeight = camera->framing.minHeight;
    _widened = true;
    camera->framing.minHeight = _ownMinHeight;
    const float own = camera->FramedHeight();
    const bool widthBinds = own > _ownMinHeight + 1e-4f;
    const float mostWidening = widthBinds ? _startMostWideningWhereWidthBinds : _startMostWidening;
    CollectRecruits();
    const float top = MovedPastRecruits(recruitTop + _startRecruitMargin, 1.0f);
    const float height = std::clamp(top - floor, own, own * std::max(1.0f, mostWidening));
    const float lowestEye = top - height * 0.5f, highestEye = floor + height * 0.5f;
    const float eyeY = lowestEye <= highestEye ? ClearOfRecruits(std::clamp(followY, lowestEye, highestEye),
                                                                 height * 0.5f, lowestEye, highestEye)
                                               : (lowestEye + highestEye) * 0.5f;
    if (height > own)
        camera->framing.minHeight = height;
    _heightVelocity = 0.0f;
    _velocity = 0.0f;
    engine::Vec3 position = Node().Position();
    position.y = eyeY;
    Node().SetPosition(position);
    return true;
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
    if (_starting && !_showWholeArmy && FrameTheStart(std::isfinite(target) ? target : position.y))
        return;
    // Without a soldier and without a zone there is nothing to follow: hold still rather than
    // chase an infinite target.
    if (!std::isfinite(target))
        return;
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
