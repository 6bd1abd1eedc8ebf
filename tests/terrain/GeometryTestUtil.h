#pragma once
// Small helpers shared by the terrain tests: fixed-point paths written in world units.
#include <initializer_list>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "terrain/VectorExtensions.h"

inline ClipperLib::Path PathOf(std::initializer_list<engine::Vec2> worldPoints) {
    ClipperLib::Path path;
    for (engine::Vec2 p : worldPoints)
        path.push_back(VectorExtensions::ToIntPoint(p));
    return path;
}

inline ClipperLib::IntPoint Fixed(double x, double y) {
    return {static_cast<ClipperLib::cInt>(x * 100000.0 + (x < 0 ? -0.5 : 0.5)),
            static_cast<ClipperLib::cInt>(y * 100000.0 + (y < 0 ? -0.5 : 0.5))};
}

// Twice the signed area of (a, b, c), positive when c lies left of a -> b. Any point type with x
// and y.
template <class P> double Orient2(const P& a, const P& b, const P& c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Whether the interiors of two triangles overlap (more than `tolerance`, twice-area units, of
// slack on each separating line): shared edges and corners do not count.
template <class P> bool TrianglesOverlap(const P (&s)[3], const P (&t)[3], double tolerance = 0) {
    auto separatedBy = [&](const P(&own)[3], const P(&other)[3]) {
        const bool ccw = Orient2(own[0], own[1], own[2]) > 0;
        for (int i = 0; i < 3; ++i) {
            const P p = ccw ? own[i] : own[(i + 1) % 3], q = ccw ? own[(i + 1) % 3] : own[i];
            bool allOutside = true;
            for (const P& x : other)
                allOutside = allOutside && Orient2(p, q, x) <= tolerance;
            if (allOutside)
                return true;
        }
        return false;
    };
    return !separatedBy(s, t) && !separatedBy(t, s);
}
