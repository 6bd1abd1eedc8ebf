#include "commons/miscellaneous/Motor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameTime.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Miscellaneous {

using engine::Quat;
using engine::Vec3;

void Motor::SetSpeed(float value) {
    _speed = std::max(0.0f, value);
}
void Motor::SetSecondsToSpeed(float value) {
    _secondsToSpeed = std::max(0.0f, value);
}
void Motor::SetSecondsToStop(float value) {
    _secondsToStop = std::max(0.0f, value);
}

void Motor::ValidateValues() {
    SetSpeed(_speed);
    SetSecondsToSpeed(_secondsToSpeed);
    SetSecondsToStop(_secondsToStop);
}

Vec3 Motor::Position() const {
    return _hasRigidBody ? _rb->Position() : Node().Position();
}
Quat Motor::Rotation() const {
    return _hasRigidBody ? _rb->Rotation() : Node().Rotation();
}

namespace {

// Unit length for any non-zero finite direction, however short or long: scaled by its largest
// component first, so the squared length neither underflows to 0 (a direction of 1e-6 is still a
// direction) nor overflows to infinity. Zero, or a direction that is not finite, gives zero.
Vec3 UnitDirection(Vec3 dir) {
    const float largest = std::max({std::fabs(dir.x), std::fabs(dir.y), std::fabs(dir.z)});
    if (!(largest > 0.0f && largest < std::numeric_limits<float>::infinity()))
        return Vec3{};
    const Vec3 scaled = dir / largest; // largest component +-1
    return scaled / scaled.Magnitude();
}

} // namespace

void Motor::Move(Vec3 dir) {
    _currentDir = UnitDirection(dir);
    _targetRot = Quat::LookRotation(_currentDir, Vec3::Up());
    _accelerating = true;
}

void Motor::OnStart() {
    _rb = GetComponent<engine::Body3D>();
    _hasRigidBody = _rb != nullptr;
    _targetRot = Rotation();
}

void Motor::OnFrame() {
    if (!_hasRigidBody)
        Step(Time().deltaTime);
}

void Motor::OnPhysicsStep() {
    if (_hasRigidBody)
        Step(Time().deltaTime);
}

void Motor::Step(float step) {
    Vec3 direction = _currentDir;
    if (_forwardAllign) {
        // A fixed turn per tick, not scaled by time.
        const Quat turned = Quat::RotateTowards(Rotation(), _targetRot, _maxDegreesDelta);
        ApplyRotation(turned);
        direction = turned * Vec3::Forward();
    }
    if (!_moveAlongForward)
        direction = _currentDir;

    _currentSpeed = NextSpeed(step);

    const Vec3 current = Position();
    Vec3 next = current + direction * (_currentSpeed * step);
    if (_freezePositionX)
        next.x = current.x;
    if (_freezePositionY)
        next.y = current.y;
    if (_freezePositionZ)
        next.z = current.z;
    ApplyPosition(next);
}

// Linear ramp to top speed or to rest. A ramp time of 0 means "at once": dividing by it would
// give infinity, or NaN with a top speed of 0 (the defaults), and a NaN position.
// A designer value below 0 (set on the component directly, not through SetSpeed) counts as 0, as
// the designer edits would make it: the motor never runs backwards.
float Motor::NextSpeed(float step) const {
    const float topSpeed = std::max(0.0f, _speed);
    const float seconds = _accelerating ? _secondsToSpeed : _secondsToStop;
    if (seconds <= 0.0f)
        return _accelerating ? topSpeed : 0.0f;
    const float change = topSpeed / seconds * step;
    return std::clamp(_currentSpeed + (_accelerating ? change : -change), 0.0f, topSpeed);
}

void Motor::ApplyRotation(Quat rotation) {
    if (_hasRigidBody) {
        _rb->MoveRotation(rotation);
    } else {
        Node().SetRotation(rotation);
    }
}

void Motor::ApplyPosition(Vec3 position) {
    if (_hasRigidBody) {
        _rb->MovePosition(position);
    } else {
        Node().SetPosition(position);
    }
}

} // namespace Thornvale::Commons::Miscellaneous
