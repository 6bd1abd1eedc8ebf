#pragma once
// A strictly convex cut polygon (the carving tool's circle or capsule, a designer's box or circle)
// held in the form the exact tests below need: counter-clockwise with +y up, whichever way it was
// given, with its bounding box.
//
// RemovesNoSoil tells, exactly, whether subtracting the cut from a block's outlines would take
// any soil: most blocks under a cut's box are not reached by the cut itself, and a finger moving
// through its own tunnel reaches no soil at all. Such a block keeps its outlines as they are.
//
// All tests are exact in integer arithmetic on the fixed-point coordinates; a cut or outline
// beyond kCoordinateLimit is never judged (the caller hands it to the clipper library).
// Working memory is reserved once, so nothing here allocates per cut.
#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

class ConvexCut {
public:
    // Coordinates the tests accept: products of differences then fit in 64 bits with room, and
    // products of those in 128.
    static constexpr ClipperLib::cInt kCoordinateLimit = ClipperLib::cInt{1} << 29;
    // Corners a cut may have (the carving tool uses at most 66).
    static constexpr std::size_t kMaxCorners = 256;

    ConvexCut();

    // Takes the cut polygon (closed, as IClip gives it). False, and no cut held, when it is not
    // strictly convex (fewer than three corners, a repeated corner, a straight or reflex corner, a
    // polygon that winds more than once) or lies beyond kCoordinateLimit.
    bool Set(const ClipperLib::Path& polygon);
    bool Held() const { return _held; }

    // True when the cut's open interior holds no soil of `soil` under the non-zero rule, so the
    // difference is the soil itself. False when it may hold some, or cannot be told exactly.
    bool RemovesNoSoil(const ClipperLib::Paths& soil) const;

    const ClipperLib::Path& Corners() const { return _corners; }

private:
    using Wide = __int128;

    bool IsStrictlyConvex(const ClipperLib::Path& polygon) const;
    bool MayEnterBox(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) const;
    bool EdgeEntersInterior(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) const;
    // Winding number of the outlines around the mean of the cut's corners, a point strictly inside
    // a strictly convex polygon; it must lie on no edge.
    int WindingAroundMean(const ClipperLib::Paths& soil) const;
    static bool InRange(const ClipperLib::IntPoint& p);
    static std::int64_t Orient(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b,
                               const ClipperLib::IntPoint& p);

    ClipperLib::Path _corners; // counter-clockwise
    ClipperLib::cInt _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
    ClipperLib::cInt _sumX = 0, _sumY = 0;
    bool _held = false;
};
