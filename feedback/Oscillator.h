#pragma once
// Swings a part of a soldier (a child of its figure) back and forth about an axis, in step with
// the soldier's animation clock, with an amplitude that grows with the soldier's speed up to
// _angle at speed 1. Driven only by the animator's event: still while the animator is idle.
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

class GuyAnimator;

class Oscillator : public engine::Component {
    ENGINE_COMPONENT(Oscillator)
public:
    // --- designer values ---
    float _angle = 0.0f;  // degrees, largest swing
    engine::Vec3 _axis{}; // Euler weights of the swing

    Oscillator() = default;
    Oscillator(const Oscillator& other) : Component(other), _angle(other._angle), _axis(other._axis) {}
    ~Oscillator() override { Unsubscribe(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void OnUpdate(float timePassed);

    engine::Ref<GuyAnimator> _guy; // checkable: the animator may go first when the scene is torn down
    float _duration = 0.0f;
};
