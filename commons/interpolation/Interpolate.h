#pragma once
// Entry point of the tweens: Interpolate::Between(a, b).In(seconds)[.WithDelay/.WithEase/
// .WithExtraLoops/.WithCurve][.Between(c, d).In(...)...].At(time, wrap). Each element type has
// one shared chain of segments (see Interpolable), so a description must be evaluated before the
// next one of the same type begins.
//
// Blends are linear and not limited to 0..1, so an overshooting ease carries past the target.
// - Quat: component-wise, then normalised. It does not switch to the shorter arc: the rotation
//   runs the way the two quaternions as given describe, so a designer's 0 to 200 degrees turns
//   200 degrees and not 160 the other way, and the result never jumps when the two rotations
//   cross the hemisphere boundary mid-tween. Pass -q for the target to get the other way round.
// - Rgba32: each channel is blended in float, saturated to 0..255 and truncated, so an overshoot
//   holds at the end of the range instead of wrapping round to the other end (a flash of colour).
#include "commons/interpolation/Interpolable.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace Thornvale::Commons::Interpolation {

class Interpolate {
public:
    static IIn<float>& Between(float source, float target);
    static IIn<engine::Vec2>& Between(engine::Vec2 source, engine::Vec2 target);
    static IIn<engine::Vec3>& Between(engine::Vec3 source, engine::Vec3 target);
    static IIn<engine::Vec4>& Between(engine::Vec4 source, engine::Vec4 target);
    static IIn<engine::Quat>& Between(engine::Quat source, engine::Quat target);
    static IIn<engine::Rgba>& Between(engine::Rgba source, engine::Rgba target);
    static IIn<engine::Rgba32>& Between(engine::Rgba32 source, engine::Rgba32 target);

    // The blend functions of the chains.
    static float LerpFloat(float a, float b, float t);
    static engine::Vec2 LerpVector2(engine::Vec2 a, engine::Vec2 b, float t);
    static engine::Vec3 LerpVector3(engine::Vec3 a, engine::Vec3 b, float t);
    static engine::Vec4 LerpVector4(engine::Vec4 a, engine::Vec4 b, float t);
    static engine::Quat LerpQuaternion(engine::Quat a, engine::Quat b, float t);
    static engine::Rgba LerpColor(engine::Rgba a, engine::Rgba b, float t);
    static engine::Rgba32 LerpColor32(engine::Rgba32 a, engine::Rgba32 b, float t);
};

} // namespace Thornvale::Commons::Interpolation
