#include "army/GuyAnimator.h"

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/SceneNode.h"

void GuyAnimator::OnCreate() {
    _rb = GetComponent<engine::Body2D>();
    // Drawn once per guy and kept when the guy is reused, so each guy keeps its own rhythm.
    _delay = engine::Random::Range(0.0f, _animationsMaxDelay);
    // A new guy is placed by its pool after creation, so its creation pose is no earlier position.
    ResetBodyInfo();
}

void GuyAnimator::ResetBodyInfo() {
    _velocity = {};
    _velocityMagnitude = 0.0f;
    _velocitySqrMagnitude = 0.0f;
    _deltaPos = 0.0f;
    _hasPreviousPos = false;
}

void GuyAnimator::UpdateBodyInfo() {
    const engine::Vec3 position = Node().Position();
    _deltaPos = _hasPreviousPos ? (position - _previousPos).SqrMagnitude() : 0.0f;
    _previousPos = position;
    _hasPreviousPos = true;
    _velocity = _rb->Velocity();
    _velocityMagnitude = _velocity.Magnitude();
    _velocitySqrMagnitude = _velocity.SqrMagnitude();
}

void GuyAnimator::UpdateAnimation() {
    OnAnimationUpdate.Raise(Time().time - _delay);
}
