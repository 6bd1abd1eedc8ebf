/*
 * Computes easing curves in float arithmetic and finds them by Ease through a function table. Get
 * checks the ease and returns its function; Evaluate01 calls that function over 0 to 1. The curves
 * scale a unit shape by e - s and offset it by s, so descending ranges work too. Apart from the
 * single cosine of the sine version, the in-out curves join two halves at v = 0.5. Nothing here
 * keeps state between calls, so a result depends on the arguments alone.
 */
#include "commons/interpolation/EasingUtility.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Thornvale::Commons::Interpolation {

namespace {
// Single-precision constants, written in their shortest exact form. The curves must give the same
// floats on every platform, so every step below is float arithmetic in the order written.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
static_assert(kHalfPi == kPi / 2.0f && kTwoPi == kPi * 2.0f);

// Back: the overshoot amount, and the larger amount the in-out curve uses on each half.
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;
static_assert(kBackPlusOne == kBack + 1.0f);
static_assert(kBackInOut == kBack * 1.525f && kBackInOutPlusOne == kBackInOut + 1.0f);

// Elastic: a sine of period 0.3 shifted by a quarter period (0.075), so it is 0 at the ends.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;

// NaN fails both comparisons and passes through unchanged.
float Limit01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
float Cube(float v) {
    return v * v * v;
}
float Fourth(float v) {
    return v * v * v * v;
}
float Fifth(float v) {
    return v * v * v * v * v;
}
// At q = 0 the angle is minus a quarter turn, so the result is -1. The elastic curves rely on this
// where their decay factor is 1: it makes the out curve leave from s, the in curve arrive at s +
// d, and the in-out halves meet at the midpoint.
float Elastic(float q) {
    return std::sin((q - kElasticShift) * kTwoPi / kElasticPeriod);
}

// The bounce curve on 0..1 before scaling: four parabolas of shrinking height.
float BounceOut01(float v) {
    // The bounds are 4/11, 8/11 and 10/11. Neighbouring parabolas both reach 1 there, so the curve
    // has no jump: at 4/11 the first gives 7.5625 * 16/121 = 1, and the second 0.25 + 0.75 = 1.
    // Change a bound, a centre or an offset only together with the others.
    if (v < 0.36363637f)
        return 7.5625f * (v * v);
    if (v < 0.72727275f) {
        float q = v - 0.54545456f;
        return 7.5625f * (q * q) + 0.75f;
    }
    // This one bound is compared in double precision: rounded to float it would move the values
    // right at the edge onto the other parabola.
    if (static_cast<double>(v) < 0.9090909090909091) {
        float q = v - 0.8181818f;
        return 7.5625f * (q * q) + 0.9375f;
    }
    float q = v - 0.95454544f;
    return 7.5625f * (q * q) + 0.984375f;
}
} // namespace

// A new ease needs its enumerator, a larger kEaseCount and an entry here at the same position. Too
// few entries still compile and leave null pointers at the end of the table.
const std::array<EasingUtility::Function, kEaseCount> EasingUtility::m_functions = {
    &Linear,         &Spring,           &EaseInQuad,  &EaseOutQuad,  &EaseInOutQuad,  &EaseInCubic,
    &EaseOutCubic,   &EaseInOutCubic,   &EaseInQuart, &EaseOutQuart, &EaseInOutQuart, &EaseInQuint,
    &EaseOutQuint,   &EaseInOutQuint,   &EaseInSine,  &EaseOutSine,  &EaseInOutSine,  &EaseInExpo,
    &EaseOutExpo,    &EaseInOutExpo,    &EaseInCirc,  &EaseOutCirc,  &EaseInOutCirc,  &EaseInBounce,
    &EaseOutBounce,  &EaseInOutBounce,  &EaseInBack,  &EaseOutBack,  &EaseInOutBack,  &EaseInElastic,
    &EaseOutElastic, &EaseInOutElastic,
};

EasingUtility::Function EasingUtility::Get(Ease ease) {
    const auto index = static_cast<int>(ease);
    // A cast can put any 32-bit value into an Ease, so both ends are checked before the index
    // becomes unsigned.
    if (index < 0 || index >= kEaseCount) {
        throw std::out_of_range("EasingUtility.Get: ease " + std::to_string(index) + " is not one of the " +
                                std::to_string(kEaseCount) + " eases");
    }
    return m_functions[static_cast<std::size_t>(index)];
}

float EasingUtility::Evaluate01(Ease ease, float t) {
    // Over 0 to 1 the result is a blend weight, which the tweens apply to their own two values.
    return Get(ease)(0.0f, 1.0f, t);
}

float EasingUtility::Linear(float s, float e, float v) {
    return s + (e - s) * Limit01(v);
}

float EasingUtility::Spring(float s, float e, float v) {
    const float d = e - s;
    const float w = Limit01(v);
    // The sine quickens as w grows while the power fades it to 0 at w = 1, so the curve settles on
    // e. Limiting w also keeps the base of pow from going negative, which would give NaN with the
    // exponent 2.2.
    const float wobble = std::sin(kPi * w * (0.2f + 2.5f * Cube(w))) * std::pow(1.0f - w, 2.2f);
    return s + d * (1.0f + 1.2f * (1.0f - w)) * (w + wobble);
}

float EasingUtility::EaseInQuad(float s, float e, float v) {
    return s + (e - s) * (v * v);
}

float EasingUtility::EaseOutQuad(float s, float e, float v) {
    // Equal to 1 - (1 - v)^2 of the range: v = 0.5 gives 0.75.
    return s - (e - s) * v * (v - 2.0f);
}

float EasingUtility::EaseInOutQuad(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * (u * u);
    // Shifted by 1, not by 2 as in the higher powers, because the formula below is written for q
    // in 0..1. With v = 0.75, q is 0.5 and the result is 0.875 of the range.
    const float q = u - 1.0f;
    return s - 0.5f * d * (q * (q - 2.0f) - 1.0f);
}

float EasingUtility::EaseInCubic(float s, float e, float v) {
    return s + (e - s) * Cube(v);
}

float EasingUtility::EaseOutCubic(float s, float e, float v) {
    const float q = v - 1.0f;
    return s + (e - s) * (Cube(q) + 1.0f);
}

float EasingUtility::EaseInOutCubic(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * Cube(u);
    // Here q runs from -1 to 0, and the odd power keeps its sign: v = 0.75 gives q = -0.5 and 0.5
    // * (-0.125 + 2) = 0.9375.
    const float q = u - 2.0f;
    return s + 0.5f * d * (Cube(q) + 2.0f);
}

float EasingUtility::EaseInQuart(float s, float e, float v) {
    return s + (e - s) * Fourth(v);
}

float EasingUtility::EaseOutQuart(float s, float e, float v) {
    const float q = v - 1.0f;
    // An even power loses the sign of q, so the term is subtracted where the cubic and quintic add
    // it: v = 0.5 gives 1 - 0.0625 = 0.9375.
    return s - (e - s) * (Fourth(q) - 1.0f);
}

float EasingUtility::EaseInOutQuart(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * Fourth(u);
    const float q = u - 2.0f;
    return s - 0.5f * d * (Fourth(q) - 2.0f);
}

float EasingUtility::EaseInQuint(float s, float e, float v) {
    return s + (e - s) * Fifth(v);
}

float EasingUtility::EaseOutQuint(float s, float e, float v) {
    const float q = v - 1.0f;
    return s + (e - s) * (Fifth(q) + 1.0f);
}

float EasingUtility::EaseInOutQuint(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * Fifth(u);
    const float q = u - 2.0f;
    return s + 0.5f * d * (Fifth(q) + 2.0f);
}

float EasingUtility::EaseInSine(float s, float e, float v) {
    const float d = e - s;
    return s + d - d * std::cos(v * kHalfPi);
}

float EasingUtility::EaseOutSine(float s, float e, float v) {
    return s + (e - s) * std::sin(v * kHalfPi);
}

float EasingUtility::EaseInOutSine(float s, float e, float v) {
    return s - 0.5f * (e - s) * (std::cos(v * kPi) - 1.0f);
}

float EasingUtility::EaseInExpo(float s, float e, float v) {
    // At v = 0 the factor is 2^-10, so the curve starts about 0.001 of the range away from s and
    // meets e at v = 1.
    return s + (e - s) * std::exp2(10.0f * (v - 1.0f));
}

float EasingUtility::EaseOutExpo(float s, float e, float v) {
    return s + (e - s) * (1.0f - std::exp2(-10.0f * v));
}

float EasingUtility::EaseInOutExpo(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * std::exp2(10.0f * (u - 1.0f));
    return s + 0.5f * d * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

float EasingUtility::EaseInCirc(float s, float e, float v) {
    // The root needs v within -1..1; outside it sqrt yields NaN, so this curve cannot be
    // extrapolated past its end.
    return s - (e - s) * (std::sqrt(1.0f - v * v) - 1.0f);
}

float EasingUtility::EaseOutCirc(float s, float e, float v) {
    const float q = v - 1.0f;
    return s + (e - s) * std::sqrt(1.0f - q * q);
}

float EasingUtility::EaseInOutCirc(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s - 0.5f * d * (std::sqrt(1.0f - u * u) - 1.0f);
    const float q = u - 2.0f;
    return s + 0.5f * d * (std::sqrt(1.0f - q * q) + 1.0f);
}

float EasingUtility::EaseInBounce(float s, float e, float v) {
    const float d = e - s;
    // Plays the out bounce backwards and upside down: v = 0.25 reads it at 0.75, about 0.973, and
    // returns about 0.027 of the range.
    return s + d - EaseOutBounce(0.0f, d, 1.0f - v);
}

float EasingUtility::EaseOutBounce(float s, float e, float v) {
    return s + (e - s) * BounceOut01(v);
}

float EasingUtility::EaseInOutBounce(float s, float e, float v) {
    const float d = e - s;
    // Both halves are asked for a 0 to d curve, so they return plain offsets and s is added only
    // once.
    if (v < 0.5f)
        return s + 0.5f * EaseInBounce(0.0f, d, 2.0f * v);
    return s + 0.5f * d + 0.5f * EaseOutBounce(0.0f, d, 2.0f * v - 1.0f);
}

float EasingUtility::EaseInBack(float s, float e, float v) {
    // The last factor is negative until v reaches about 0.63, which pulls the value back behind s
    // first: v = 0.5 gives about -0.088 of the range.
    return s + (e - s) * (v * v) * (kBackPlusOne * v - kBack);
}

float EasingUtility::EaseOutBack(float s, float e, float v) {
    const float q = v - 1.0f;
    return s + (e - s) * ((q * q) * (kBackPlusOne * q + kBack) + 1.0f);
}

float EasingUtility::EaseInOutBack(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (u < 1.0f)
        return s + 0.5f * d * (u * u) * (kBackInOutPlusOne * u - kBackInOut);
    // Both halves give s + 0.5 * d at u = 1, so the switch between them is continuous.
    const float q = u - 2.0f;
    return s + 0.5f * d * ((q * q) * (kBackInOutPlusOne * q + kBackInOut) + 2.0f);
}

// The elastic curves return their end points exactly: the decaying sine only approaches them.
float EasingUtility::EaseInElastic(float s, float e, float v) {
    const float d = e - s;
    if (v == 0.0f)
        return s;
    if (v == 1.0f)
        return s + d;
    const float q = v - 1.0f;
    return s - d * std::exp2(10.0f * q) * Elastic(q);
}

float EasingUtility::EaseOutElastic(float s, float e, float v) {
    const float d = e - s;
    if (v == 0.0f)
        return s;
    if (v == 1.0f)
        return s + d;
    return s + d + d * std::exp2(-10.0f * v) * Elastic(v);
}

float EasingUtility::EaseInOutElastic(float s, float e, float v) {
    const float d = e - s;
    const float u = 2.0f * v;
    if (v == 0.0f)
        return s;
    if (u == 2.0f)
        return s + d;
    // Measured from the midpoint: q is negative in the first half, where the swing grows, and
    // positive in the second, where it decays.
    const float q = u - 1.0f;
    const float a = Elastic(q);
    if (u < 1.0f)
        return s - 0.5f * d * std::exp2(10.0f * q) * a;
    return s + d + 0.5f * d * std::exp2(-10.0f * q) * a;
}

} // namespace Thornvale::Commons::Interpolation
