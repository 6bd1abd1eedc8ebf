/*
 * Thins block outlines by dropping points that stay within Epsilon of a straight line, except near
 * the block's sides. MarkRemovals stores the box, fills one mask per outline and has crossings
 * checked; KeptPoints then copies what the masks leave. The box and masks are static, so calls
 * must not overlap, and the masks must be read before the next call overwrites them.
 */
#include "terrain/SimplificationUtility.h"

#include "terrain/ChainSplitter.h"
#include "terrain/OutlineCrossings.h"
#include "terrain/VectorExtensions.h"

std::int64_t SimplificationUtility::Epsilon = 0;
ClipperLib::IntPoint SimplificationUtility::_currentLowerPoint;
ClipperLib::IntPoint SimplificationUtility::_currentUpperPoint;

namespace {

// Working memory of the simplification, reused by every call (rebuilds never overlap): one mask
// per outline, 1 where a point is dropped.
std::vector<std::vector<int>> masks;

} // namespace

// The match is exact: a point one unit off a side gets no bit for it. The lower-x, lower-y corner
// gives 1 | 4 = 5.
int SimplificationUtility::MaskOf(const ClipperLib::IntPoint& p, const Bounds& bounds) {
    int mask = 0;
    if (p.X == bounds.LowerPoint.X)
        mask |= 1;
    if (p.X == bounds.UpperPoint.X)
        mask |= 2;
    if (p.Y == bounds.LowerPoint.Y)
        mask |= 4;
    if (p.Y == bounds.UpperPoint.Y)
        mask |= 8;
    return mask;
}

// True only for points more than Epsilon inside all four sides. With Epsilon 100 and a lower x of
// 0, x = 100 fails and x = 101 passes; points outside the box fail too.
bool SimplificationUtility::PointNotLieOnEdges(const ClipperLib::IntPoint& p) {
    return p.X - Epsilon > _currentLowerPoint.X && p.Y - Epsilon > _currentLowerPoint.Y &&
           p.X + Epsilon < _currentUpperPoint.X && p.Y + Epsilon < _currentUpperPoint.Y;
}

// Decides on the points strictly between a and b; the ends are never marked here. The box must
// already be set by MarkRemovals.
void SimplificationUtility::RamerDouglasPeucker(const ClipperLib::Path& inPolygon, std::vector<int>& mask,
                                                int a, int b, int& removeCount) {
    if (b - a < 2)
        return;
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
    // The farthest point becomes an end of both halves, so it stays, and each half is shorter than
    // the whole, so the recursion ends.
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

bool SimplificationUtility::Simplify(const ClipperLib::Path& inPolygon, EdgeChains& outEdges,
                                     const Bounds& bounds, ClipperLib::Path& result) {
    if (!SimplifyOutline(inPolygon, bounds, result))
        return false;
    ChainSplitter::Split(result, bounds, ChainSplitter::Alone(), outEdges, nullptr);
    return true;
}

bool SimplificationUtility::SimplifyOutline(const ClipperLib::Path& inPolygon, const Bounds& bounds,
                                            ClipperLib::Path& result) {
    // The result is cleared before the input is read, so the two must be different objects.
    result.clear();
    MarkRemovals({&inPolygon, 1}, bounds);
    if (inPolygon.size() <= 1)
        return false;
    KeptPoints(inPolygon, masks[0], result);
    return true;
}

std::size_t SimplificationUtility::SimplifyOutlines(const ClipperLib::Paths& inPolygons, const Bounds& bounds,
                                                    ClipperLib::Paths& out) {
    MarkRemovals(inPolygons, bounds);
    if (out.size() < inPolygons.size())
        out.resize(inPolygons.size());
    // Counts written outlines and falls behind k at each dropped one: sizes 12, 1 and 8 fill
    // out[0] and out[1] and return 2. Entries from the count onward may still hold paths of an
    // earlier call.
    std::size_t count = 0;
    for (std::size_t k = 0; k < inPolygons.size(); ++k) {
        if (inPolygons[k].size() <= 1)
            continue;
        KeptPoints(inPolygons[k], masks[k], out[count]);
        ++count;
    }
    return count;
}

void SimplificationUtility::MarkRemovals(std::span<const ClipperLib::Path> inPolygons, const Bounds& bounds) {
    _currentLowerPoint = bounds.LowerPoint;
    _currentUpperPoint = bounds.UpperPoint;
    // The list never shrinks, so it can be longer than inPolygons; entries past the current
    // outlines are left over from earlier calls.
    if (masks.size() < inPolygons.size())
        masks.resize(inPolygons.size());
    bool anyRemoved = false;
    for (std::size_t k = 0; k < inPolygons.size(); ++k) {
        const int n = static_cast<int>(inPolygons[k].size());
        masks[k].assign(static_cast<std::size_t>(n), 0);
        // The recursion is skipped at Epsilon 0 because it would still drop points lying exactly
        // on the line.
        int removeCount = 0;
        // Each outline is an open polyline from its first point to its last: both stay, and the
        // closing edge is not simplified.
        if (Epsilon > 0 && n > 1)
            RamerDouglasPeucker(inPolygons[k], masks[k], 0, n - 1, removeCount);
        anyRemoved = anyRemoved || removeCount > 0;
    }
    // Without removals the outlines are unchanged, so there is no new edge to test.
    if (anyRemoved)
        OutlineCrossings::RestoreWhereCrossing(inPolygons, masks);
}

void SimplificationUtility::KeptPoints(const ClipperLib::Path& inPolygon, const std::vector<int>& mask,
                                       ClipperLib::Path& result) {
    result.clear();
    for (std::size_t i = 0; i < inPolygon.size(); ++i)
        if (mask[i] != 1)
            result.push_back(inPolygon[i]);
}
