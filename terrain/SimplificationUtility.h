#pragma once
// Outline simplification of one block, and the split of the simplified outline into chains of
// "real" edges: the edges that do not lie on a side shared with a neighbouring block.
#include <cstdint>
#include <span>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "terrain/EdgeChains.h"

class SimplificationUtility {
public:
    // The box a block's outline points are tested against. Points on its sides are seam points
    // shared with a neighbour; on the grid's outer border it reaches a block beyond the cell.
    struct Bounds {
        ClipperLib::IntPoint LowerPoint;
        ClipperLib::IntPoint UpperPoint;
    };

    // Tolerance in fixed-point units; 0 keeps every point. Set by the terrain at creation.
    static std::int64_t Epsilon;

    // Simplifies one outline and appends its chains of real edges (world units) to `outEdges`, a
    // block on its own: every edge on a shared side counts as inside the soil.
    // `result` receives the kept points; false (and an empty result) for an outline of fewer than
    // two points, which is dropped.
    static bool Simplify(const ClipperLib::Path& inPolygon, EdgeChains& outEdges, const Bounds& bounds,
                         ClipperLib::Path& result);
    // The same simplified outline without its chains, for a caller that splits it itself.
    static bool SimplifyOutline(const ClipperLib::Path& inPolygon, const Bounds& bounds,
                                ClipperLib::Path& result);
    // All outlines of a block at once: no dropped point may make an edge meet another edge of
    // any of them (OutlineCrossings). The kept outlines go to out[0 .. count), in order (outlines
    // of fewer than two points are dropped); `out` only grows. Returns count.
    static std::size_t SimplifyOutlines(const ClipperLib::Paths& inPolygons, const Bounds& bounds,
                                        ClipperLib::Paths& out);

    // Seam-side bits of a point against `bounds`: 1 lower x, 2 upper x, 4 lower y, 8 upper y.
    // Two consecutive points sharing a bit form a seam edge.
    static int MaskOf(const ClipperLib::IntPoint& p, const Bounds& bounds);

private:
    static bool PointNotLieOnEdges(const ClipperLib::IntPoint& p);
    static void RamerDouglasPeucker(const ClipperLib::Path& inPolygon, std::vector<int>& mask, int a, int b,
                                    int& removeCount);
    static void MarkRemovals(std::span<const ClipperLib::Path> inPolygons, const Bounds& bounds);
    static void KeptPoints(const ClipperLib::Path& inPolygon, const std::vector<int>& mask,
                           ClipperLib::Path& result);

    static ClipperLib::IntPoint _currentLowerPoint;
    static ClipperLib::IntPoint _currentUpperPoint;
};
