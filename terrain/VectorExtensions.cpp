/*
 * Scales world coordinates to the clipper's integer grid and back through one shared factor, tests
 * either form against its range, and measures distances from a line in grid units.
 */
#include "terrain/VectorExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

float VectorExtensions::float2int64 = 100000.0f;

std::int64_t VectorExtensions::TruncateToInt64(float value) {
    // 2^63 is exactly representable as a float; values at or beyond it do not fit an int64.
    constexpr float limit = 9223372036854775808.0f;
    // Not a number fails both comparisons below, so without this return it would reach the
    // undefined cast.
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

ClipperLib::IntPoint VectorExtensions::ToIntPoint(engine::Vec2 p) {
    // Above 2^24 units, about 168 world units, a float cannot hold every whole unit, so the
    // product is rounded before it is truncated.
    const float x = p.x * float2int64;
    const float y = p.y * float2int64;
    return {TruncateToInt64(x), TruncateToInt64(y)};
}

engine::Vec2 VectorExtensions::ToVector2(const ClipperLib::IntPoint& p) {
    return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64};
}

engine::Vec3 VectorExtensions::ToVector3(const ClipperLib::IntPoint& p) {
    return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64, 0.0f};
}

engine::Vec3 VectorExtensions::ToVector3f(engine::Vec2 p) {
    return {p.x, p.y, 0.0f};
}

bool VectorExtensions::IsInRange(engine::Vec2 p) {
    // Written so that a NaN fails the test.
    return std::fabs(p.x) <= MaxCoordinate && std::fabs(p.y) <= MaxCoordinate;
}

// Both ends count as inside. The largest world coordinate accepted, 10000, becomes 1000000000 and
// so passes.
bool VectorExtensions::IsInRange(const ClipperLib::IntPoint& p) {
    return p.X >= -ClipperLib::loRange && p.X <= ClipperLib::loRange && p.Y >= -ClipperLib::loRange &&
           p.Y <= ClipperLib::loRange;
}

VectorExtensions::Line::Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2) {
    // With both points in the clipper's fast range, the sum of squares stays below 2^63.
    const std::int64_t dx = p2.X - p1.X;
    const std::int64_t dy = p2.Y - p1.Y;
    const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    a = static_cast<float>(-dy) / len;
    b = static_cast<float>(dx) / len;
    // Makes p1 give zero: from (0, 0) to (3, 4), a is -0.8, b 0.6 and c 0, so (0, 5) is 3 away.
    c = -(b * static_cast<float>(p1.Y) + a * static_cast<float>(p1.X));
    angle = 0.0f;
}

float VectorExtensions::Line::GetDistance(const ClipperLib::IntPoint& p) const {
    return std::fabs(a * static_cast<float>(p.X) + b * static_cast<float>(p.Y) + c);
}
