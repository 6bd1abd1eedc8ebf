#pragma once
// The visible figure of a guy (a child of the guy's node): it hops along its local z axis, deeper
// the faster the guy moves, and turns toward the direction of travel no faster than a turning
// limit; a guy at rest turns to its rest direction. Driven by the animator's late-tick event.
// The turn is kept as one angle about z (the guy's own node never turns: its body has a fixed
// rotation), so a figure that already faces its way costs no rotation maths and no node write.
#include <cstdint>

#include "commons/interpolation/FloatTween.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

class GuyAnimator;

// The designer's numbers of RotateGuy, as the content files give them (the same for both armies).
struct RotateGuyTuning {
    float _hopHeight = 0.0f;              // hop depth at full speed, world units
    float _maxRotDegreesPerSecond = 0.0f; // turning limit

    bool operator==(const RotateGuyTuning&) const = default;
};

class RotateGuy final : public engine::Component, public RotateGuyTuning {
    ENGINE_COMPONENT(RotateGuy)
public:
    enum class RestDirection : std::int32_t { Up = 0, Down = 1 };

    // --- designer values: RotateGuyTuning, and ---
    using Tuning = RotateGuyTuning; // what the content files give it, copied whole
    RestDirection _restDir = RestDirection::Up;

protected:
    void OnCreate() override;

private:
    void OnUpdate(float timePassed);
    void UpdateJump(float timePassed);
    void UpdateRotation();
    float CurrentAngle();

    engine::Ref<GuyAnimator> _guy;
    // The hop down and back up, held rather than described every frame; its depth follows the speed.
    Thornvale::Commons::Interpolation::FloatTween _hop;
    float _angle = 0.0f;     // degrees about z, in (-180, 180]
    engine::Quat _written{}; // the rotation this component last gave the node
};
