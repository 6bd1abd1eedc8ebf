#pragma once
// Small helpers shared by the terrain tests: fixed-point paths written in world units.
#include <initializer_list>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "terrain/VectorExtensions.h"

inline ClipperLib::Path PathOf(std::initializer_list<engine::Vec2> worldPoints) {
    ClipperLib::Path path;
    for (engine::Vec2 p : worldPoints) path.push_back(VectorExtensions::ToIntPoint(p));
    return path;
}

inline ClipperLib::IntPoint Fixed(double x, double y) {
    return {static_cast<ClipperLib::cInt>(x * 100000.0 + (x < 0 ? -0.5 : 0.5)),
            static_cast<ClipperLib::cInt>(y * 100000.0 + (y < 0 ? -0.5 : 0.5))};
}
