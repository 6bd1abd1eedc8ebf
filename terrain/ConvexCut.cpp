#include "terrain/ConvexCut.h"

#include <algorithm>

using ClipperLib::IntPoint;

ConvexCut::ConvexCut() {
    _corners.reserve(kMaxCorners);
}

bool ConvexCut::InRange(const IntPoint& p) {
    return p.X > -kCoordinateLimit && p.X < kCoordinateLimit && p.Y > -kCoordinateLimit &&
           p.Y < kCoordinateLimit;
}

std::int64_t ConvexCut::Orient(const IntPoint& a, const IntPoint& b, const IntPoint& p) {
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

bool ConvexCut::Set(const ClipperLib::Path& polygon) {
    _held = false;
    _corners.clear();
    if (polygon.size() < 3 || polygon.size() > kMaxCorners)
        return false;
    if (!std::all_of(polygon.begin(), polygon.end(), InRange))
        return false;
    if (!IsStrictlyConvex(polygon))
        return false;
    const bool clockwise = Orient(polygon[0], polygon[1], polygon[2]) < 0;
    if (clockwise)
        _corners.assign(polygon.rbegin(), polygon.rend());
    else
        _corners.assign(polygon.begin(), polygon.end());
    _minX = _maxX = _corners[0].X;
    _minY = _maxY = _corners[0].Y;
    _sumX = _sumY = 0;
    for (const IntPoint& c : _corners) {
        _minX = std::min(_minX, c.X);
        _maxX = std::max(_maxX, c.X);
        _minY = std::min(_minY, c.Y);
        _maxY = std::max(_maxY, c.Y);
        _sumX += c.X;
        _sumY += c.Y;
    }
    _held = true;
    return true;
}

bool ConvexCut::IsStrictlyConvex(const ClipperLib::Path& polygon) const {
    // Every corner turns the same way, none straight; and the edges' direction goes round once:
    // it passes from the upper half of directions to the lower exactly twice (a star whose
    // corners all turn one way goes round more often).
    const std::size_t n = polygon.size();
    int sign = 0;
    int halfChanges = 0;
    auto upper = [](const IntPoint& a, const IntPoint& b) { return b.Y > a.Y || (b.Y == a.Y && b.X > a.X); };
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& a = polygon[i];
        const IntPoint& b = polygon[(i + 1) % n];
        const IntPoint& c = polygon[(i + 2) % n];
        if (a == b)
            return false;
        const std::int64_t turn = Orient(a, b, c);
        const int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign))
            return false;
        sign = s;
        if (upper(a, b) != upper(b, c))
            ++halfChanges;
    }
    return halfChanges == 2;
}

bool ConvexCut::MayEnterBox(const IntPoint& a, const IntPoint& b) const {
    // An edge wholly on the far side of one of the box's sides (on it counts) misses the interior.
    return !((a.X <= _minX && b.X <= _minX) || (a.X >= _maxX && b.X >= _maxX) ||
             (a.Y <= _minY && b.Y <= _minY) || (a.Y >= _maxY && b.Y >= _maxY));
}

bool ConvexCut::EdgeEntersInterior(const IntPoint& a, const IntPoint& b) const {
    // A segment and a convex polygon are apart exactly when a line parallel to one of their edges
    // separates them; the best such line is the edge's own. Touching is apart: the interior is open.
    const std::size_t n = _corners.size();
    for (std::size_t j = 0; j < n; ++j) {
        const IntPoint& c0 = _corners[j];
        const IntPoint& c1 = _corners[(j + 1) % n];
        if (Orient(c0, c1, a) <= 0 && Orient(c0, c1, b) <= 0)
            return false;
    }
    bool anyLeft = false, anyRight = false;
    for (const IntPoint& c : _corners) {
        const std::int64_t side = Orient(a, b, c);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    return anyLeft && anyRight;
}

int ConvexCut::WindingAroundMean(const ClipperLib::Paths& soil) const {
    // The mean is (sum / n); every point is scaled by n instead, so the test stays exact.
    const auto n = static_cast<ClipperLib::cInt>(_corners.size());
    int winding = 0;
    for (const ClipperLib::Path& ring : soil) {
        const std::size_t k = ring.size();
        for (std::size_t i = 0; i < k; ++i) {
            const IntPoint& a = ring[i == 0 ? k - 1 : i - 1];
            const IntPoint& b = ring[i];
            const Wide ax = Wide(a.X) * n - _sumX, ay = Wide(a.Y) * n - _sumY;
            const Wide bx = Wide(b.X) * n - _sumX, by = Wide(b.Y) * n - _sumY;
            const Wide cross = ax * by - ay * bx;
            if (ay <= 0) {
                if (by > 0 && cross > 0)
                    ++winding;
            } else if (by <= 0 && cross < 0) {
                --winding;
            }
        }
    }
    return winding;
}

bool ConvexCut::RemovesNoSoil(const ClipperLib::Paths& soil) const {
    if (!_held)
        return false;
    for (const ClipperLib::Path& ring : soil) {
        const std::size_t k = ring.size();
        for (std::size_t i = 0; i < k; ++i) {
            const IntPoint& a = ring[i == 0 ? k - 1 : i - 1];
            const IntPoint& b = ring[i];
            if (!InRange(b))
                return false;
            if (MayEnterBox(a, b) && EdgeEntersInterior(a, b))
                return false;
        }
    }
    // No outline reaches into the cut, so its interior is soil throughout or air throughout.
    return WindingAroundMean(soil) == 0;
}
