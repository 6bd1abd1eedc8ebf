#pragma once
// Small scalar helpers shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Lerp with t clamped to [0, 1].
constexpr float LerpClamped(float a, float b, float t) {
    return Lerp(a, b, Clamp01(t));
}

// Signed angle in degrees from `from` to `to`, in [-180, 180].
inline float SignedAngle(float fromX, float fromY, float toX, float toY) {
    return std::atan2(fromX * toY - fromY * toX, fromX * toX + fromY * toY) * kRad2Deg;
}

} // namespace engine
