/*
 * Two plain colour values usable at compile time: the float one carries the arithmetic, while the
 * 8-bit one stores channels and converts to float. Nothing clamps, so sums, differences and scaled
 * colours can leave 0..1.
 */
#pragma once
// Float colour (channels 0..1) and 8-bit colour.
#include <cstdint>

namespace engine {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;
    constexpr Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Alpha is blended like the other channels, and t is not clamped: from 0.2 to 0.6, t = 1.5
    // gives 0.8.
    static constexpr Rgba Lerp(Rgba x, Rgba y, float t) { return x + (y - x) * t; }
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
};

struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Rgba32() = default;
    constexpr Rgba32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba32&) const = default;
    constexpr Rgba ToRgba() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace engine
