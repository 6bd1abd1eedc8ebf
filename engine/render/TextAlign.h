#pragma once
// Which point of a text's box sits at the text's anchor: nine positions, upper left to lower right.
#include <cstdint>

namespace engine {

enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// -1, 0 or +1: where the anchor lies in the box along x (left, centre, right) and y (low, middle, up).
constexpr int HorizontalSide(TextAlign a) {
    return static_cast<int>(a) % 3 - 1;
}
constexpr int VerticalSide(TextAlign a) {
    return 1 - static_cast<int>(a) / 3;
}

} // namespace engine
