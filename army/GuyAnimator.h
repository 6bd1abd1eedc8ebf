#pragma once
// Code-driven animation of a guy. Once per physics tick it samples the body's motion; once per late
// tick it raises OnAnimationUpdate with the guy's own animation clock (game time minus a random
// delay drawn once per guy), which the figure's visual components (RotateGuy, Oscillator) follow.
// Both sampling calls come from the guy's controller, which its pool ticks.
#include "engine/core/Event.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {
class Body2D;
}

// The designer values of GuyAnimator, as the content files give them.
struct GuyAnimatorTuning {
    float _animationsMaxDelay = 0.0f; // upper bound of the random animation delay, seconds
    float _animationsDuration = 0.0f; // one animation cycle, seconds

    bool operator==(const GuyAnimatorTuning&) const = default;
};

class GuyAnimator final : public engine::Component, public GuyAnimatorTuning {
    ENGINE_COMPONENT(GuyAnimator)
public:
    // --- designer values (GuyAnimatorTuning) ---
    using Tuning = GuyAnimatorTuning; // what the content files give it, copied whole

    // Raised on every late tick with the guy's animation time; starts with an empty handler.
    engine::Event<float> OnAnimationUpdate;

    float Duration() const { return _animationsDuration; }
    engine::Vec2 Velocity() const { return _velocity; }
    float VelocityMagnitude() const { return _velocityMagnitude; }
    float VelocitySqrMagnitude() const { return _velocitySqrMagnitude; }
    // Squared distance (world units²) the node moved between the last two physics ticks.
    float DeltaPos() const { return _deltaPos; }
    float Delay() const { return _delay; }

    void UpdateBodyInfo();  // physics tick
    void UpdateAnimation(); // late tick
    // Starts a new life: reads as at rest until the first sample, which measures no movement
    // because there is no earlier position of this life to compare with. Called when the guy is
    // reset, before its pool places it.
    void ResetBodyInfo();

protected:
    void OnCreate() override;

private:
    engine::Vec2 _velocity{};
    float _velocityMagnitude = 0.0f;
    float _velocitySqrMagnitude = 0.0f;
    float _deltaPos = 0.0f;
    engine::Body2D* _rb = nullptr;
    float _delay = 0.0f;
    engine::Vec3 _previousPos{};
    bool _hasPreviousPos = false; // false until the first sample of the guy's current life
};
