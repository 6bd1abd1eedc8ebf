#pragma once
// Drives its object -- or the object's kinematic 3D body, when it has one -- in a commanded
// direction with linear acceleration and braking, optionally turning it towards the heading.
// Objects without a body move in the frame tick, objects with one in the physics tick.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Body3D.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Miscellaneous {

class Motor : public engine::Component {
    ENGINE_COMPONENT(Motor)
public:
    // --- designer values ---
    float _speed = 0.0f;            // top speed, units per second
    float _secondsToSpeed = 0.0f;   // from 0 to top speed; 0: at once
    float _secondsToStop = 0.0f;    // from top speed to 0; 0: at once
    bool _forwardAllign = false;    // "Allign Forward with the current heading direction."
    bool _moveAlongForward = false; // with turning on, move along the current forward axis
    float _maxDegreesDelta = 0.0f;  // largest turn per tick, degrees (0..180)
    // Movement Constraints
    bool _freezePositionX = false;
    bool _freezePositionY = false;
    bool _freezePositionZ = false;

    float Speed() const { return _speed; }
    void SetSpeed(float value);
    float SecondsToSpeed() const { return _secondsToSpeed; }
    void SetSecondsToSpeed(float value);
    float SecondsToStop() const { return _secondsToStop; }
    void SetSecondsToStop(float value);
    bool ForwardAllign() const { return _forwardAllign; }
    void SetForwardAllign(bool value) { _forwardAllign = value; }

    // The body's pose when the object has one, otherwise the object's (world space).
    engine::Vec3 Position() const;
    engine::Quat Rotation() const;

    // Starts accelerating along `dir` (any length; a zero vector stays zero).
    void Move(engine::Vec3 dir);
    // Starts braking; the direction is kept.
    void Stop() { _accelerating = false; }

    // Designer edits: negative times and speed become 0.
    void ValidateValues();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Step(float step);
    float NextSpeed(float step) const;
    void ApplyRotation(engine::Quat rotation);
    void ApplyPosition(engine::Vec3 position);

    bool _accelerating = false;
    float _currentSpeed = 0.0f;
    engine::Vec3 _currentDir{};
    engine::Body3D* _rb = nullptr; // on the motor's own node, so it lives as long as the motor
    bool _hasRigidBody = false;
    engine::Quat _targetRot{};
};

} // namespace Thornvale::Commons::Miscellaneous
