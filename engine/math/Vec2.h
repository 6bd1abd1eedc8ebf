/*
 * Plain value arithmetic on x/y pairs, where Distance and Normalized both build on Magnitude,
 * which takes the root of SqrMagnitude.
 */
#pragma once
// Single-precision 2D vector in world units.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component, without tolerance: a NaN component makes a vector unequal
    // even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    // Skips the square root, so compare it with a squared limit: (3, 4) gives 25, for a length of
    // 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the length is 1e-5 or less.
    Vec2 Normalized() const {
        float m = Magnitude();
        // A NaN length fails this test too and yields zero.
        return m > 1e-5f ? *this / m : Vec2{};
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // t is not clamped: from 2 to 6, t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

// Lets the scalar stand on the left, which a member operator cannot.
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

} // namespace engine
