#pragma once
// One tween segment of a float held as a plain value: what Interpolate::Between(a, b).In(d)
// .WithDelay(..).WithEase(..).WithExtraLoops(..).At(t, wrap) gives, bit for bit, without
// describing the chain again. A component that evaluates the same tween every frame (a soldier's
// hop) keeps one and changes its ends, where a description every frame cost a chain walk and
// half a dozen virtual calls per soldier.
#include "commons/interpolation/Ease.h"
#include "commons/interpolation/LoopMode.h"

namespace Thornvale::Commons::Interpolation {

class FloatTween {
public:
    FloatTween() = default;
    FloatTween(float source, float target, float seconds) : source(source), target(target) { In(seconds); }

    FloatTween& In(float seconds);
    FloatTween& WithDelay(float seconds);
    FloatTween& WithEase(Ease ease);
    FloatTween& WithExtraLoops(int loops, LoopMode mode);

    // The value `seconds` into the tween; with `wrapSeconds` the tween plays over and over.
    float At(float seconds, bool wrapSeconds) const;
    // Delay plus every play, in seconds.
    float Length() const;

    float source = 0.0f;
    float target = 0.0f;

private:
    float Evaluate(float t) const;
    float Blend(float t) const { return source + (target - source) * t; }

    float _duration = 0.001f;
    float _delay = 0.0f;
    int _plays = 1;
    LoopMode _mode = LoopMode::Repeat;
    Ease _ease = Ease::Linear;
};

} // namespace Thornvale::Commons::Interpolation
