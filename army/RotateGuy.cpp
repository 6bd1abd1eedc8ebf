/*
 * Moves the figure on each animation event from the GuyAnimator found at or above its node, first
 * the hop, then the turn. The hop follows the event's delayed clock, while the turn reads the
 * physics samples and limits its step by frame time.
 */
#include "army/RotateGuy.h"

#include <cmath>

#include "army/GuyAnimator.h"
#include "engine/core/GameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::FloatTween;
using Thornvale::Commons::Interpolation::LoopMode;

namespace {
// Below this squared step (0.01 world units) the guy counts as standing still.
constexpr float kRestDeltaPos = 0.0001f;
} // namespace

void RotateGuy::OnCreate() {
    _guy = GetComponentInParent<GuyAnimator>();
    Listen(_guy->OnAnimationUpdate.Subscribe<&RotateGuy::OnUpdate>(this));
    // The extra rewind loop plays the way back, so a 0.4 s cycle is 0.2 s down and 0.2 s up.
    _hop = FloatTween(0.0f, 0.0f, _guy->Duration() * 0.5f)
               .WithEase(Ease::EaseOutQuad)
               .WithExtraLoops(1, LoopMode::Rewind);
}

void RotateGuy::OnUpdate(float timePassed) {
    UpdateJump(timePassed);
    UpdateRotation();
}

void RotateGuy::UpdateJump(float timePassed) {
    // Speed is clamped to 1: at 0.5 the hop has half of _hopHeight, and above 1 it gets no deeper.
    const float depth = engine::Lerp(0.0f, _hopHeight, engine::Clamp01(_guy->VelocityMagnitude()));
    _hop.target = -depth;
    const float z = _hop.At(timePassed, true);
    const engine::Vec3 local = Node().LocalPosition();
    Node().SetLocalPosition({local.x, local.y, z});
}

// The figure's angle, read back from the node only when someone else turned it.
float RotateGuy::CurrentAngle() {
    const engine::Quat q = Node().LocalRotation();
    if (!(q == _written)) {
        // For a turn about z alone, z and w are the sine and cosine of half the angle, hence the
        // doubling.
        _angle = 2.0f * std::atan2(q.z, q.w) * engine::kRad2Deg;
        _written = q;
    }
    return _angle;
}

void RotateGuy::UpdateRotation() {
    float target = _restDir == RestDirection::Up ? 0.0f : 180.0f;
    if (_guy->DeltaPos() >= kRestDeltaPos) {
        const engine::Vec2 v = _guy->Velocity();
        // Measured from up (0, 1), so zero degrees agrees with the Up rest direction.
        target = engine::SignedAngle(0.0f, 1.0f, v.x, v.y);
    }
    const float current = CurrentAngle();
    // The shorter way round, at most the turning limit this frame.
    float turn = engine::WrapDegrees(target - current);
    // From 170 to -170 degrees the difference of -340 wraps to 20; at 360 degrees per second and a
    // 0.02 s frame, 7.2 of it is applied.
    const float maxDegrees = _maxRotDegreesPerSecond * Time().deltaTime;
    if (std::abs(turn) > maxDegrees)
        turn = turn < 0.0f ? -maxDegrees : maxDegrees;
    if (turn == 0.0f)
        return;
    _angle = engine::WrapDegrees(current + turn);
    _written = engine::Quat::AngleAxis(_angle, {0, 0, 1});
    Node().SetLocalRotation(_written);
}
