#include "army/RotateGuy.h"

#include "army/GuyAnimator.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;

namespace {
// Below this squared step (0.01 world units) the guy counts as standing still.
constexpr float kRestDeltaPos = 0.0001f;
} // namespace

void RotateGuy::OnCreate() {
    _guy = GetComponentInParent<GuyAnimator>();
    _guy->OnAnimationUpdate.Remove<&RotateGuy::OnUpdate>(this);
    _guy->OnAnimationUpdate.Add<&RotateGuy::OnUpdate>(this);
    _hopDuration = _guy->Duration() * 0.5f;
}

void RotateGuy::OnDestroyed() {
    // The animator may outlive a figure destroyed on its own; it must not call a dead handler.
    if (_guy) _guy->OnAnimationUpdate.Remove<&RotateGuy::OnUpdate>(this);
}

void RotateGuy::OnUpdate(float timePassed) {
    UpdateJump(timePassed);
    UpdateRotation();
}

void RotateGuy::UpdateJump(float timePassed) {
    const float depth = engine::Lerp(0.0f, _hopHeight, engine::Clamp01(_guy->VelocityMagnitude()));
    const float z = Interpolate::Between(0.0f, -depth)
                        .In(_hopDuration)
                        .WithEase(Ease::EaseOutQuad)
                        .WithExtraLoops(1, LoopMode::Rewind)
                        .At(timePassed, true);
    const engine::Vec3 local = Node().LocalPosition();
    Node().SetLocalPosition({local.x, local.y, z});
}

void RotateGuy::UpdateRotation() {
    const engine::Vec2 v = _guy->Velocity();
    float angle = engine::SignedAngle(0.0f, 1.0f, v.x, v.y);
    if (_guy->DeltaPos() < kRestDeltaPos) angle = _restDir == RestDirection::Up ? 0.0f : 180.0f;
    const engine::Quat target = engine::Quat::Euler(0.0f, 0.0f, angle);
    const float maxDegrees = _maxRotDegreesPerSecond * Time().deltaTime;
    Node().SetRotation(engine::Quat::RotateTowards(Node().Rotation(), target, maxDegrees));
}
