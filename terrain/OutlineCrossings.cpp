#include "terrain/OutlineCrossings.h"

#include <algorithm>

using ClipperLib::cInt;
using ClipperLib::IntPoint;

std::vector<OutlineCrossings::Edge> OutlineCrossings::_edges;

namespace {

// Twice the signed area of (a, b, c). Block outlines lie within a few million units of the
// origin, so the products stay far inside 64 bits.
cInt Orient(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

int Sign(cInt v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// For c on the line a-b: whether it lies strictly between a and b.
bool StrictlyBetween(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    const cInt along = (c.X - a.X) * (b.X - a.X) + (c.Y - a.Y) * (b.Y - a.Y);
    return along > 0 && along < (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
}

} // namespace

void OutlineCrossings::RestoreWhereCrossing(std::span<const ClipperLib::Path> outlines,
                                            std::vector<std::vector<int>>& removed) {
    // Putting points back only brings back edges of the outline as the clipper returned it, and
    // every round puts some back, so this ends; usually the first round finds no crossing.
    KeepTurningWay(outlines, removed);
    bool restored = true;
    while (restored) {
        restored = false;
        CollectEdges(outlines, removed);
        for (const Edge& e : _edges) {
            if (!e.shortcut || !Crosses(e))
                continue;
            Restore(e, removed);
            restored = true;
        }
    }
}

void OutlineCrossings::KeepTurningWay(std::span<const ClipperLib::Path> outlines,
                                      std::vector<std::vector<int>>& removed) {
    // A sliver thinner than the tolerance can come out turned around (or flat) when points are
    // dropped: a hole would then read as soil and soil as a hole. Such an outline keeps them all.
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const ClipperLib::Path& path = outlines[k];
        const std::size_t n = path.size();
        if (n < 3)
            continue;
        cInt twiceBefore = 0, twiceAfter = 0;
        std::size_t previous = n;
        for (std::size_t i = 0; i < n; ++i) {
            const IntPoint& a = path[i];
            const IntPoint& b = path[(i + 1) % n];
            twiceBefore += a.X * b.Y - b.X * a.Y;
        }
        std::size_t first = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (removed[k][i] == 1)
                continue;
            if (previous < n)
                twiceAfter += path[previous].X * path[i].Y - path[i].X * path[previous].Y;
            if (first == n)
                first = i;
            previous = i;
        }
        if (first < n)
            twiceAfter += path[previous].X * path[first].Y - path[first].X * path[previous].Y;
        if (Sign(twiceBefore) != Sign(twiceAfter))
            std::fill(removed[k].begin(), removed[k].end(), 0);
    }
}

void OutlineCrossings::CollectEdges(std::span<const ClipperLib::Path> outlines,
                                    const std::vector<std::vector<int>>& removed) {
    _edges.clear();
    bool anyShortcut = false;
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const ClipperLib::Path& path = outlines[k];
        const int n = static_cast<int>(path.size());
        if (n < 2)
            continue;
        int first = -1, previous = -1;
        auto add = [&](int from, int to) {
            Edge e;
            e.a = path[from];
            e.b = path[to];
            e.outline = static_cast<int>(k);
            e.from = from;
            e.to = to;
            e.shortcut = (from + 1) % n != to;
            e.minX = std::min(e.a.X, e.b.X);
            e.maxX = std::max(e.a.X, e.b.X);
            anyShortcut = anyShortcut || e.shortcut;
            _edges.push_back(e);
        };
        for (int i = 0; i < n; ++i) {
            if (removed[k][i] == 1)
                continue;
            if (previous >= 0)
                add(previous, i);
            if (first < 0)
                first = i;
            previous = i;
        }
        if (previous != first)
            add(previous, first);
    }
    if (!anyShortcut) {
        _edges.clear();
        return;
    }
    std::sort(_edges.begin(), _edges.end(), [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
}

bool OutlineCrossings::Crosses(const Edge& shortcut) {
    // Only edges whose x range overlaps the shortcut's can meet it.
    const auto end = std::upper_bound(_edges.begin(), _edges.end(), shortcut.maxX,
                                      [](cInt x, const Edge& e) { return x < e.minX; });
    for (auto it = _edges.begin(); it != end; ++it) {
        const Edge& f = *it;
        if (f.maxX < shortcut.minX)
            continue;
        if (f.outline == shortcut.outline && f.from == shortcut.from && f.to == shortcut.to)
            continue;
        if (Meet(shortcut, f))
            return true;
    }
    return false;
}

bool OutlineCrossings::Meet(const Edge& e, const Edge& f) {
    // Edges that share an end (neighbours on the outline, or corners where the outline touches
    // itself) meet only when they run along each other from there.
    const IntPoint* shared = nullptr;
    const IntPoint *eOther = nullptr, *fOther = nullptr;
    if (e.a == f.a || e.a == f.b) {
        shared = &e.a;
        eOther = &e.b;
        fOther = e.a == f.a ? &f.b : &f.a;
    } else if (e.b == f.a || e.b == f.b) {
        shared = &e.b;
        eOther = &e.a;
        fOther = e.b == f.a ? &f.b : &f.a;
    }
    if (shared != nullptr) {
        if (*eOther == *fOther)
            return true; // the same segment twice
        if (Orient(*shared, *eOther, *fOther) != 0)
            return false;
        return (eOther->X - shared->X) * (fOther->X - shared->X) +
                   (eOther->Y - shared->Y) * (fOther->Y - shared->Y) >
               0;
    }
    const int o1 = Sign(Orient(e.a, e.b, f.a)), o2 = Sign(Orient(e.a, e.b, f.b));
    if (o1 != 0 && o1 == o2)
        return false;
    const int o3 = Sign(Orient(f.a, f.b, e.a)), o4 = Sign(Orient(f.a, f.b, e.b));
    if (o3 != 0 && o3 == o4)
        return false;
    if (o1 == 0 && o2 == 0) // on one line: they meet where they overlap
        return StrictlyBetween(e.a, e.b, f.a) || StrictlyBetween(e.a, e.b, f.b) ||
               StrictlyBetween(f.a, f.b, e.a) || StrictlyBetween(f.a, f.b, e.b);
    return true;
}

void OutlineCrossings::Restore(const Edge& shortcut, std::vector<std::vector<int>>& removed) {
    std::vector<int>& mask = removed[static_cast<std::size_t>(shortcut.outline)];
    const int n = static_cast<int>(mask.size());
    for (int i = (shortcut.from + 1) % n; i != shortcut.to; i = (i + 1) % n)
        mask[i] = 0;
}
