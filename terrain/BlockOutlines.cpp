/*
 * Keeps a block's simplified outlines with their bounds and sides, and tells the caller whether
 * they changed. Replace simplifies new polygons into a shared list and compares them with the
 * stored ones; Restore compares with a kept copy. Both overwrite the state and return true on a
 * difference, else leave it alone.
 */
#include "terrain/BlockOutlines.h"

namespace {

// Simplified outlines before they are compared with the block's own: shared by all blocks.
ClipperLib::Paths simplified;

// True when b is a with another starting point.
bool SameCycle(const ClipperLib::Path& a, const ClipperLib::Path& b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n == 0)
        return true;
    // A point may occur twice, so a failed start moves on to the next: with a = P Q P R and b = P
    // R P Q, k = 0 fails and k = 2 matches.
    for (std::size_t k = 0; k < n; ++k) {
        if (!(b[k] == a[0]))
            continue;
        std::size_t i = 1;
        while (i < n && a[i] == b[(k + i) % n])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

} // namespace

bool BlockOutlines::Restore(const BlockOutlines& kept) {
    // Unknown outlines on either side count as different, even when both are empty.
    const bool same = _known && kept._known && Polygons() == kept.Polygons() &&
                      _bounds.LowerPoint == kept._bounds.LowerPoint &&
                      _bounds.UpperPoint == kept._bounds.UpperPoint;
    if (same)
        return false;
    Assign(kept.Polygons(), kept.Polygons().size());
    _bounds = kept._bounds;
    _sides = kept._sides;
    _known = kept._known;
    return true;
}

bool BlockOutlines::Replace(const ClipperLib::Paths& inPolygons,
                            const SimplificationUtility::Bounds& bounds) {
    const std::size_t count = SimplificationUtility::SimplifyOutlines(inPolygons, bounds, simplified);

    const bool sameBounds =
        bounds.LowerPoint == _bounds.LowerPoint && bounds.UpperPoint == _bounds.UpperPoint;
    bool same = _known && sameBounds && count == _polygons.Count();
    // Starting points may differ, but the same outlines in another order count as a change.
    for (std::size_t i = 0; same && i < count; ++i)
        same = SameCycle(simplified[i], Polygons()[i]);
    if (same)
        return false;

    Assign(simplified, count);
    _bounds = bounds;
    // Reads the polygons and bounds just stored, so it comes after both.
    _sides.Build(Polygons(), _bounds);
    _known = true;
    return true;
}

void BlockOutlines::Assign(const ClipperLib::Paths& from, std::size_t count) {
    // Path by path into paths that keep their memory from rebuild to rebuild.
    _polygons.Clear();
    for (std::size_t i = 0; i < count; ++i) {
        const ClipperLib::Path& path = from[i];
        _polygons.Add().assign(path.begin(), path.end());
    }
}
