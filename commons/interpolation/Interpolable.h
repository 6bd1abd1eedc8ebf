#pragma once
// One tween segment, and a node of the reusable chain of segments for its element type.
//
// A tween is described anew every frame with a fluent expression and evaluated as a pure function
// of time. To describe it without allocating, every element type has a single chain of segments
// headed by `_root` (the first Interpolable<T> constructed, normally Interpolate's own field):
// the head is never evaluated, segment k of any description is always the same object, created
// the first time a description reaches depth k and reused from then on. A new description
// therefore overwrites the previous one of the same element type, so finish and evaluate one
// description before starting the next; never nest two of the same type. Main thread only.
// An Interpolable constructed directly heads a chain of its own: a sequence is always walked from
// the head its segments were made from, never from another chain's.
#include "commons/interpolation/EasingUtility.h"
#include "commons/interpolation/IAt.h"
#include "commons/interpolation/IIn.h"
#include "commons/interpolation/Optional.h"
#include "commons/interpolation/Remainder.h"
#include "commons/interpolation/ResponseCurve.h"

#include <climits>
#include <cmath>
#include <memory>

namespace Thornvale::Commons::Interpolation {

template <class T> class Interpolable final : public IIn<T>, public IAt<T> {
public:
    // Combines two values; t is not limited to 0..1, so overshooting eases carry through.
    using Blend = T (*)(T a, T b, float t);

    explicit Interpolable(Blend lerp) : Interpolable(lerp, nullptr) {}
    ~Interpolable() {
        if (_root == this)
            _root = nullptr;
    }
    Interpolable(const Interpolable&) = delete;
    Interpolable& operator=(const Interpolable&) = delete;

    // The head of this element type's chain, or `fallback` when none is alive any more.
    static Interpolable& RootOr(Interpolable& fallback) {
        if (_root == nullptr)
            _root = &fallback;
        return *_root;
    }

    IAt<T>& In(float seconds) override {
        _duration = seconds > kMinDuration ? seconds : kMinDuration;
        return *this;
    }

    IIn<T>& Between(T source, T target) override {
        if (!_next)
            _next.reset(new Interpolable(_lerp, _head));
        Interpolable& next = *_next;
        next._source = source;
        next._target = target;
        next._options.CopyFrom(Optional{});
        return next;
    }

    IAt<T>& WithDelay(float seconds) override {
        _options.SetDelay(seconds);
        return *this;
    }

    IAt<T>& WithEase(Ease ease) override {
        _options.SetEase(ease);
        return *this;
    }

    IAt<T>& WithExtraLoops(int loops, LoopMode mode) override {
        _options.SetLoops(loops < INT_MAX ? loops + 1 : INT_MAX);
        _options.SetLoopMode(mode);
        return *this;
    }

    IAt<T>& WithCurve(const ResponseCurve* curve) override {
        _options.SetCurve(curve);
        return *this;
    }

    T At(float seconds, bool wrapSeconds) const override {
        // The head carries no tween of its own; it only answers with its (default) source.
        if (this == _head)
            return _source;
        // max(0, seconds) with NaN counting as 0.
        float t = seconds > 0.0f ? seconds : 0.0f;
        if (wrapSeconds)
            t = Remainder(t, LengthUpToThis());
        const Interpolable* segment = _head->_next.get();
        while (segment != this && !(t <= segment->Length())) {
            t -= segment->Length();
            segment = segment->_next.get();
        }
        return segment->Evaluate(t);
    }

    const Optional& Options() const { return _options; }
    float Duration() const { return _duration; }

private:
    static constexpr float kMinDuration = 0.001f;

    Interpolable(Blend lerp, const Interpolable* head) : _lerp(lerp), _head(head != nullptr ? head : this) {
        if (_root == nullptr)
            _root = this;
    }

    // Delay plus every play, in seconds.
    float Length() const { return _options.GetDelay() + _duration * static_cast<float>(_options.GetLoops()); }

    float LengthUpToThis() const {
        float total = 0.0f;
        for (const Interpolable* segment = _head->_next.get(); segment != this;
             segment = segment->_next.get()) {
            total += segment->Length();
        }
        return total + Length();
    }

    // The value `t` seconds into this segment (its delay included).
    T Evaluate(float t) const {
        const float delay = _options.GetDelay();
        if (t <= delay)
            return _source;
        // The play and the progress into it come from one division, so that at a play boundary
        // they never disagree (the end of one play read as the end of the next).
        const Division plays = Divide(t - delay, _duration);
        // Compared before truncating, so a huge or non-finite time never reaches the int cast.
        if (!(plays.quotient < static_cast<double>(_options.GetLoops())))
            return Finished();
        const int play = static_cast<int>(plays.quotient);
        float p = plays.remainder / _duration;
        p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
        const bool odd = (play & 1) == 1;
        if (odd && _options.GetLoopMode() == LoopMode::Rewind)
            return _lerp(_source, _target, Filter(1.0f - p));
        if (odd && _options.GetLoopMode() == LoopMode::Reverse)
            return _lerp(_target, _source, Filter(p));
        return _lerp(_source, _target, Filter(p));
    }

    // After the last play: the target, unless an even number of back-and-forth plays has brought
    // the value home to the source.
    T Finished() const {
        const bool oddPlays = (_options.GetLoops() & 1) == 1;
        return oddPlays || _options.GetLoopMode() == LoopMode::Repeat ? _target : _source;
    }

    float Filter(float p) const {
        if (const ResponseCurve* curve = _options.GetCurve())
            return curve->Evaluate(p);
        return EasingUtility::Evaluate01(_options.GetEase(), p);
    }

    T _source{};
    T _target{};
    float _duration = kMinDuration;
    Blend _lerp;
    Optional _options;
    std::unique_ptr<Interpolable> _next;
    // The head of the chain this segment belongs to: sequences are walked from it.
    const Interpolable* _head;

    inline static Interpolable* _root = nullptr;
};

} // namespace Thornvale::Commons::Interpolation
