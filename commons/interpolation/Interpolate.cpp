/*
 * Ties the element types to their blend functions. A Between overload hands its endpoints and the
 * matching Lerp function to BetweenOnRoot, which begins a segment on the chain shared by that
 * type. The blends keep no state: they work component by component through LerpUnclamped, with
 * LerpChannel adding the byte limits for Rgba32.
 */
#include "commons/interpolation/Interpolate.h"

#include <cstdint>

namespace Thornvale::Commons::Interpolation {

namespace {
// Forwards to the head of T's chain. Interpolate's own head for T is built on first use rather
// than as a static member, so a tween described during another file's static initialisation
// still finds it.
template <class T, T (*Lerp)(T, T, float)> IIn<T>& BetweenOnRoot(T source, T target) {
    static Interpolable<T> head{Lerp};
    return Interpolable<T>::RootOr(head).Between(source, target);
}

float LerpUnclamped(float a, float b, float t) {
    // With ordinary finite inputs t = 0 gives exactly a, but at t = 1 the rounding of b - a can
    // miss b: from 1e8 to 1 the result is 0.
    return a + (b - a) * t;
}

std::uint8_t LerpChannel(std::uint8_t a, std::uint8_t b, float t) {
    const float v = LerpUnclamped(static_cast<float>(a), static_cast<float>(b), t);
    // Negated so that NaN also ends up as 0: converting NaN, or a value too large for the byte, to
    // an integer is undefined behaviour.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(v);
}
} // namespace

IIn<float>& Interpolate::Between(float source, float target) {
    return BetweenOnRoot<float, &Interpolate::LerpFloat>(source, target);
}
IIn<engine::Vec2>& Interpolate::Between(engine::Vec2 source, engine::Vec2 target) {
    return BetweenOnRoot<engine::Vec2, &Interpolate::LerpVector2>(source, target);
}
IIn<engine::Vec3>& Interpolate::Between(engine::Vec3 source, engine::Vec3 target) {
    return BetweenOnRoot<engine::Vec3, &Interpolate::LerpVector3>(source, target);
}
IIn<engine::Vec4>& Interpolate::Between(engine::Vec4 source, engine::Vec4 target) {
    return BetweenOnRoot<engine::Vec4, &Interpolate::LerpVector4>(source, target);
}
IIn<engine::Quat>& Interpolate::Between(engine::Quat source, engine::Quat target) {
    return BetweenOnRoot<engine::Quat, &Interpolate::LerpQuaternion>(source, target);
}
IIn<engine::Rgba>& Interpolate::Between(engine::Rgba source, engine::Rgba target) {
    return BetweenOnRoot<engine::Rgba, &Interpolate::LerpColor>(source, target);
}
IIn<engine::Rgba32>& Interpolate::Between(engine::Rgba32 source, engine::Rgba32 target) {
    return BetweenOnRoot<engine::Rgba32, &Interpolate::LerpColor32>(source, target);
}

float Interpolate::LerpFloat(float a, float b, float t) {
    return LerpUnclamped(a, b, t);
}

engine::Vec2 Interpolate::LerpVector2(engine::Vec2 a, engine::Vec2 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}

engine::Vec3 Interpolate::LerpVector3(engine::Vec3 a, engine::Vec3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

engine::Vec4 Interpolate::LerpVector4(engine::Vec4 a, engine::Vec4 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t),
            LerpUnclamped(a.w, b.w, t)};
}

engine::Quat Interpolate::LerpQuaternion(engine::Quat a, engine::Quat b, float t) {
    // A weighted sum of unit quaternions is usually shorter than 1: halfway from (0, 0, 0, 1) to
    // (0, 0, 1, 0) it is (0, 0, 0.5, 0.5), length about 0.707, so it needs rescaling to be a pure
    // rotation.
    return engine::Quat{LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t),
                        LerpUnclamped(a.w, b.w, t)}
        .Normalized();
}

engine::Rgba Interpolate::LerpColor(engine::Rgba a, engine::Rgba b, float t) {
    // Unlike LerpColor32 this does not saturate: a channel going from 0.5 to 1 reaches 1.1 at t =
    // 1.2.
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

engine::Rgba32 Interpolate::LerpColor32(engine::Rgba32 a, engine::Rgba32 b, float t) {
    return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
            LerpChannel(a.a, b.a, t)};
}

} // namespace Thornvale::Commons::Interpolation
