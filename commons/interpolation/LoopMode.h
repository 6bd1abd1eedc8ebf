#pragma once
// How the repeated plays of a tween segment run.
#include <cstdint>

namespace Thornvale::Commons::Interpolation {

enum class LoopMode : std::int32_t {
    // Every play runs from source to target.
    Repeat = 0,
    // Every second play is the previous one run backwards in time: the motion retraces its path.
    Rewind = 1,
    // Every second play runs from target to source with the ease running forwards.
    Reverse = 2,
};

} // namespace Thornvale::Commons::Interpolation
