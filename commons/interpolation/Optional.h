#pragma once
// The options of one tween segment: delay, number of plays, loop mode, ease and response curve.
// The setters keep the values usable: no negative delay, at least one play.
#include "commons/interpolation/Ease.h"
#include "commons/interpolation/LoopMode.h"

namespace Thornvale::Commons::Interpolation {

class ResponseCurve;

class Optional {
public:
    LoopMode GetLoopMode() const { return _loopMode; }
    void SetLoopMode(LoopMode mode) { _loopMode = mode; }

    Ease GetEase() const { return _ease; }
    void SetEase(Ease ease) { _ease = ease; }

    // A curve replaces the ease when set. It is not owned: the caller keeps it alive for as long
    // as the tween is evaluated (in practice, the frame that described it).
    const ResponseCurve* GetCurve() const { return _curve; }
    void SetCurve(const ResponseCurve* curve) { _curve = curve; }

    float GetDelay() const { return _delay; }
    // Stored as max(0, seconds); NaN counts as 0.
    void SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; }

    int GetLoops() const { return _loops; }
    // Stored as max(1, plays).
    void SetLoops(int plays) { _loops = plays > 1 ? plays : 1; }

    // Delay and loops go through their setters; the rest is copied as it is.
    void CopyFrom(const Optional& source) {
        SetLoopMode(source._loopMode);
        SetEase(source._ease);
        SetCurve(source._curve);
        SetDelay(source._delay);
        SetLoops(source._loops);
    }

private:
    LoopMode _loopMode = LoopMode::Repeat;
    Ease _ease = Ease::Linear;
    const ResponseCurve* _curve = nullptr;
    float _delay = 0.0f;
    int _loops = 1;
};

} // namespace Thornvale::Commons::Interpolation
