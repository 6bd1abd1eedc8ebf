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

// An angle in degrees brought into [-180, 180], bit for bit std::remainder(degrees, 360): a
// turning soldier asks twice a frame, nearly always of an angle already in range, which the
// library's remainder takes many times longer to give back unchanged.
inline float WrapDegrees(float degrees) {
    if (degrees >= -180.0f && degrees <= 180.0f)
        return degrees;
    return std::remainder(degrees, 360.0f);
}

} // namespace engine
