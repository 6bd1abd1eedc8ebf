#pragma once
// The axis-aligned bounding box of a clip polygon, terrain frame, world units.
#include <limits>

#include "engine/math/Vec2.h"

struct ClipBounds {
    engine::Vec2 LowerPoint;
    engine::Vec2 UpperPoint;

    ClipBounds() = default;
    ClipBounds(engine::Vec2 lowerPoint, engine::Vec2 upperPoint)
        : LowerPoint(lowerPoint), UpperPoint(upperPoint) {}

    // A box that no terrain accepts: what a shape reports when its input could not be converted.
    static ClipBounds Invalid() {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {{nan, nan}, {nan, nan}};
    }
};
