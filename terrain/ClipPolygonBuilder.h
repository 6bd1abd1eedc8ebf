#pragma once
// Builds the fixed-point clip polygons of the clip shapes and of the carving tool. Every corner is
// computed in world units first and checked against the fixed-point range; only when all corners
// fit are they converted, so bad input never reaches a float-to-integer conversion.
#include <span>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"

class ClipPolygonBuilder {
public:
    // n corners on the circle, the first straight below the centre, then clockwise (+y up).
    // Fewer than one segment gives an empty polygon. False (and an empty polygon) when a corner
    // does not fit the fixed-point range.
    static bool Circle(engine::Vec2 centre, float radius, int segmentCount, ClipperLib::Path& out);
    // Two half circles joined by straight sides, from p to q (n + 2 corners, see the carving tool).
    // `directionDegrees` is the direction of travel from p to q.
    static bool Capsule(engine::Vec2 p, engine::Vec2 q, float radius, int segmentCount,
                        float directionDegrees, ClipperLib::Path& out);
    // The given corners, in order.
    static bool Polygon(std::span<const engine::Vec2> corners, ClipperLib::Path& out);

    // The corner of a circle at `degrees`, in the single precision the shapes use.
    static engine::Vec2 PointOnCircle(engine::Vec2 centre, float radius, double degrees);
};
