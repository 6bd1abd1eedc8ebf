#pragma once
// The 32 easing functions, each mapping (start, end, value) to a float, and the table that looks
// them up by Ease. Only Linear and Spring limit `value` to 0..1; the others extrapolate, so the
// overshooting eases (Back, Elastic) can leave the start..end range even inside it.
#include "commons/interpolation/Ease.h"

#include <array>

namespace Thornvale::Commons::Interpolation {

class EasingUtility {
public:
    using Function = float (*)(float start, float end, float value);

    // Entry `ease` of the table; throws std::out_of_range for a value outside the enumeration.
    static Function Get(Ease ease);
    // Entry `ease` applied to (0, 1, t).
    static float Evaluate01(Ease ease, float t);

    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

private:
    // In Ease order, so entry i is the function of Ease value i. Constant-initialised: it is
    // ready before any other file's static initialisation can ask for it.
    static const std::array<Function, kEaseCount> m_functions;
};

} // namespace Thornvale::Commons::Interpolation
