#pragma once
// A designer-drawn response curve: keys (time, value) joined by straight lines. A tween can use
// one instead of its ease; it is then evaluated at the play's progress in 0..1.
#include <initializer_list>
#include <vector>

namespace Thornvale::Commons::Interpolation {

class ResponseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    ResponseCurve() = default;
    // Keys may come in any order; they are kept sorted by time. Two keys at the same time make a
    // step: the earlier-listed one holds up to that time, the later one from it on.
    ResponseCurve(std::initializer_list<Key> keys);
    explicit ResponseCurve(std::vector<Key> keys);

    // The value at `time`: linear between the two surrounding keys, the first key's value before
    // it, the last key's value after it, and 0 for a curve without keys. Allocates nothing.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

} // namespace Thornvale::Commons::Interpolation
