/*
 * Takes its timing from the soldier's animator, found once at creation. Each of the animator's
 * updates turns the time passed and the current speed into a new local rotation.
 */
#include "feedback/Oscillator.h"

#include <algorithm>

#include "army/GuyAnimator.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;

void Oscillator::OnCreate() {
    // Without an animator above it the part never subscribes, so OnUpdate can count on _guy having
    // been found.
    _guy = GetComponentInParent<GuyAnimator>();
    if (!_guy)
        return;
    _onUpdate = _guy->OnAnimationUpdate.Subscribe<&Oscillator::OnUpdate>(this);
    _duration = _guy->Duration();
}

void Oscillator::OnUpdate(float timePassed) {
    // With _angle 20, speed 0.5 swings 10 degrees either way, and speed 3 still only 20.
    const float amplitude = _angle * std::clamp(_guy->VelocityMagnitude(), 0.0f, 1.0f);
    const float a = Interpolate::Between(-amplitude, amplitude)
                        .In(_duration)
                        .WithExtraLoops(1, LoopMode::Reverse)
                        .At(timePassed + _duration * 0.5f, true);
    Node().SetLocalRotation(engine::Quat::Euler(_axis * a));
}
