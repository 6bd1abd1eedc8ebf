#include "terrain/SimplificationUtility.h"

#include "terrain/ChainSplitter.h"
#include "terrain/VectorExtensions.h"

std::int64_t SimplificationUtility::Epsilon = 0;
ClipperLib::IntPoint SimplificationUtility::_currentLowerPoint;
ClipperLib::IntPoint SimplificationUtility::_currentUpperPoint;

namespace {

// Working memory of the simplification, reused by every call (rebuilds never overlap).
std::vector<int> maskBuffer;

} // namespace

int SimplificationUtility::MaskOf(const ClipperLib::IntPoint& p, const Bounds& bounds) {
    int mask = 0;
    if (p.X == bounds.LowerPoint.X) mask |= 1;
    if (p.X == bounds.UpperPoint.X) mask |= 2;
    if (p.Y == bounds.LowerPoint.Y) mask |= 4;
    if (p.Y == bounds.UpperPoint.Y) mask |= 8;
    return mask;
}

bool SimplificationUtility::PointNotLieOnEdges(const ClipperLib::IntPoint& p) {
    return p.X - Epsilon > _currentLowerPoint.X && p.Y - Epsilon > _currentLowerPoint.Y &&
           p.X + Epsilon < _currentUpperPoint.X && p.Y + Epsilon < _currentUpperPoint.Y;
}

void SimplificationUtility::RamerDouglasPeucker(const ClipperLib::Path& inPolygon, std::vector<int>& mask, int a,
                                                int b, int& removeCount) {
    if (b - a < 2) return;
    const VectorExtensions::Line line(inPolygon[a], inPolygon[b]);
    float best = 0.0f;
    int index = 0;
    for (int i = a + 1; i < b; ++i) {
        const float d = line.GetDistance(inPolygon[i]);
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (best > static_cast<float>(Epsilon)) {
        RamerDouglasPeucker(inPolygon, mask, a, index, removeCount);
        RamerDouglasPeucker(inPolygon, mask, index, b, removeCount);
        return;
    }
    // Points near a shared side stay, so neighbouring blocks keep matching seam points.
    for (int i = a + 1; i < b; ++i) {
        if (PointNotLieOnEdges(inPolygon[i])) {
            mask[i] = 1;
            ++removeCount;
        }
    }
}

bool SimplificationUtility::Simplify(const ClipperLib::Path& inPolygon, EdgeChains& outEdges, const Bounds& bounds,
                                     ClipperLib::Path& result) {
    if (!SimplifyOutline(inPolygon, bounds, result)) return false;
    ChainSplitter::Split(result, bounds, ChainSplitter::Alone(), outEdges, nullptr);
    return true;
}

bool SimplificationUtility::SimplifyOutline(const ClipperLib::Path& inPolygon, const Bounds& bounds,
                                            ClipperLib::Path& result) {
    _currentLowerPoint = bounds.LowerPoint;
    _currentUpperPoint = bounds.UpperPoint;
    result.clear();
    const int n = static_cast<int>(inPolygon.size());
    if (n <= 1) return false;

    maskBuffer.assign(static_cast<std::size_t>(n), 0);
    int removeCount = 0;
    if (Epsilon > 0) RamerDouglasPeucker(inPolygon, maskBuffer, 0, n - 1, removeCount);

    result.reserve(static_cast<std::size_t>(n - removeCount));
    for (int i = 0; i < n; ++i)
        if (maskBuffer[i] != 1) result.push_back(inPolygon[i]);
    return true;
}
