#pragma once
// The face of a tween segment that is complete enough to evaluate: options can still be added,
// another segment appended, or the sequence evaluated at a time.
#include "commons/interpolation/Ease.h"
#include "commons/interpolation/LoopMode.h"

namespace Thornvale::Commons::Interpolation {

template <class T> class IIn;
class ResponseCurve;

template <class T> class IAt {
public:
    // Appends the next segment of the sequence, running from `source` to `target`.
    virtual IIn<T>& Between(T source, T target) = 0;
    // Waits `seconds` (at least 0) at the source before the first play.
    virtual IAt<T>& WithDelay(float seconds) = 0;
    virtual IAt<T>& WithEase(Ease ease) = 0;
    // `loops` counts the plays after the first one (at least one play in total).
    virtual IAt<T>& WithExtraLoops(int loops, LoopMode mode) = 0;
    // The value of the sequence that ends at this segment, `seconds` after its start (negative
    // times count as 0). With `wrapSeconds` the sequence repeats forever. Changes nothing.
    virtual T At(float seconds, bool wrapSeconds) const = 0;
    // Shapes the plays with `curve` instead of the ease (nullptr: back to the ease). The curve is
    // not copied; keep it alive until the tween has been evaluated.
    virtual IAt<T>& WithCurve(const ResponseCurve* curve) = 0;

protected:
    ~IAt() = default;
};

} // namespace Thornvale::Commons::Interpolation
