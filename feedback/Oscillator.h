#pragma once
// Swings a part of a soldier (a child of its figure) back and forth about an axis, in step with
// the soldier's animation clock, with an amplitude that grows with the soldier's speed up to
// _angle at speed 1. Driven only by the animator's event: still while the animator is idle.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

class GuyAnimator;

// The designer values of Oscillator, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind.
struct OscillatorSettings {
    float _angle = 0.0f;  // degrees, largest swing
    engine::Vec3 _axis{}; // Euler weights of the swing

    bool operator==(const OscillatorSettings&) const = default;
};

class Oscillator : public engine::Component, public OscillatorSettings {
    ENGINE_COMPONENT(Oscillator)
public:
    // --- designer values (OscillatorSettings) ---
    using Settings = OscillatorSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    Oscillator() = default;
    Oscillator(const Oscillator& other) : Component(other), OscillatorSettings(other) {}

protected:
    void OnCreate() override;
    // The animator sits on an ancestor and normally dies with this part; a part destroyed alone
    // leaves its event at once.
    void OnDestroyed() override { _onUpdate.End(); }

private:
    void OnUpdate(float timePassed);

    engine::Subscription _onUpdate;
    engine::Ref<GuyAnimator> _guy; // checkable: the animator may go first when the scene is torn down
    float _duration = 0.0f;
};
