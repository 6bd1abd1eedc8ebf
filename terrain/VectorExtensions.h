#pragma once
// Fixed-point conversions between world units and the clipper's integer points, and the
// normalised line that the outline simplification measures distances from.
#include <cstdint>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class VectorExtensions {
public:
    // Fixed-point units per world unit.
    static float float2int64;

    // Largest world coordinate accepted for conversion: its fixed-point value stays inside the
    // clipper's fast 64-bit range (about 10737 units), so every product the clipper forms is
    // exact. Anything beyond (or not finite) is refused by callers before conversion.
    static constexpr float MaxCoordinate = 10000.0f;

    // Truncates toward zero. A value outside the fixed-point range saturates (not a number gives
    // zero) instead of being undefined; callers check IsInRange first.
    static ClipperLib::IntPoint ToIntPoint(engine::Vec2 p);
    static engine::Vec2 ToVector2(const ClipperLib::IntPoint& p);
    static engine::Vec3 ToVector3(const ClipperLib::IntPoint& p);
    static engine::Vec3 ToVector3f(engine::Vec2 p);
    // Truncation toward zero that saturates at the int64 limits (not a number gives zero), so no
    // input is ever an undefined conversion.
    static std::int64_t TruncateToInt64(float value);

    // True when both coordinates are finite and no farther from the origin than MaxCoordinate.
    static bool IsInRange(engine::Vec2 p);
    // True when both coordinates lie inside the clipper's fast range.
    static bool IsInRange(const ClipperLib::IntPoint& p);

    // The line through two fixed-point points in normalised form: a·x + b·y + c is the signed
    // distance in fixed-point units. `angle` is kept for layout and never read.
    struct Line {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        float angle = 0.0f;

        Line() = default;
        Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2);
        // Distance of p from the infinite line; not a number when the two points coincide.
        float GetDistance(const ClipperLib::IntPoint& p) const;
    };
};
