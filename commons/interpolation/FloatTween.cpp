#include "commons/interpolation/FloatTween.h"

#include <climits>

#include "commons/interpolation/EasingUtility.h"
#include "commons/interpolation/Remainder.h"

namespace Thornvale::Commons::Interpolation {

namespace {
// The shortest play a tween has, as in the described tweens.
constexpr float kMinDuration = 0.001f;
} // namespace

FloatTween& FloatTween::In(float seconds) {
    _duration = seconds > kMinDuration ? seconds : kMinDuration;
    return *this;
}

FloatTween& FloatTween::WithDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

FloatTween& FloatTween::WithEase(Ease ease) {
    _ease = ease;
    return *this;
}

FloatTween& FloatTween::WithExtraLoops(int loops, LoopMode mode) {
    const int plays = loops < INT_MAX ? loops + 1 : INT_MAX;
    _plays = plays > 1 ? plays : 1;
    _mode = mode;
    return *this;
}

float FloatTween::Length() const {
    return _delay + _duration * static_cast<float>(_plays);
}

float FloatTween::At(float seconds, bool wrapSeconds) const {
    // max(0, seconds) with NaN counting as 0.
    float t = seconds > 0.0f ? seconds : 0.0f;
    if (wrapSeconds)
        t = Remainder(t, 0.0f + Length());
    return Evaluate(t);
}

float FloatTween::Evaluate(float t) const {
    if (t <= _delay)
        return source;
    // The play and the progress into it come from one division, so that at a play boundary they
    // never disagree.
    const Division plays = Divide(t - _delay, _duration);
    if (!(plays.quotient < static_cast<double>(_plays))) {
        const bool oddPlays = (_plays & 1) == 1;
        return oddPlays || _mode == LoopMode::Repeat ? target : source;
    }
    const int play = static_cast<int>(plays.quotient);
    float p = plays.remainder / _duration;
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    const bool odd = (play & 1) == 1;
    if (odd && _mode == LoopMode::Rewind)
        return Blend(EasingUtility::Evaluate01(_ease, 1.0f - p));
    if (odd && _mode == LoopMode::Reverse)
        return target + (source - target) * EasingUtility::Evaluate01(_ease, p);
    return Blend(EasingUtility::Evaluate01(_ease, p));
}

} // namespace Thornvale::Commons::Interpolation
