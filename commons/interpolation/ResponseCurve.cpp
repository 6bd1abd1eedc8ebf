/*
 * Sorts the keys once at construction, so that Evaluate can find the surrounding pair by binary
 * search.
 */
#include "commons/interpolation/ResponseCurve.h"

#include <algorithm>
#include <utility>

namespace Thornvale::Commons::Interpolation {

ResponseCurve::ResponseCurve(std::initializer_list<Key> keys) : ResponseCurve(std::vector<Key>(keys)) {}

ResponseCurve::ResponseCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // The sort must be stable: keys at equal times keep their listed order, which gives a step its
    // direction.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float ResponseCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    if (!(time > _keys.front().time))
        return _keys.front().value;
    // Returning here for the last key's time too means the search below cannot yield end().
    if (time >= _keys.back().time)
        return _keys.back().value;
    // First key strictly after `time`; the one before it is at or before `time`.
    auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    // b.time is strictly greater than a.time here, so the divisor is not zero even beside a step.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

} // namespace Thornvale::Commons::Interpolation
