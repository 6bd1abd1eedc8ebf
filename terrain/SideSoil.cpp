/*
 * Collects the outline edges that run along a block's sides and merges them into sorted, disjoint
 * stretches per side. Build gathers into a shared scratch list, sorts it, then writes one flat
 * array that Along slices by side. Bare subtracts such a slice from an interval and relies on that
 * order. A slice points into the array, so the next Build on the same object invalidates it.
 */
#include "terrain/SideSoil.h"

#include <algorithm>
#include <limits>

namespace {

struct SideSpan {
    int side; // index 0 to 3
    SideSoil::Span span;
};

// Edges on the sides of the block being measured, before sorting (blocks are measured one at a
// time on the main thread).
std::vector<SideSpan> edgesOnSides;

} // namespace

int SideSoil::IndexOf(int side) {
    return side == 1 ? 0 : side == 2 ? 1 : side == 4 ? 2 : 3;
}

int SideSoil::Opposite(int side) {
    return side == 1 ? 2 : side == 2 ? 1 : side == 4 ? 8 : 4;
}

void SideSoil::Build(const ClipperLib::Paths& outlines, const SimplificationUtility::Bounds& bounds) {
    edgesOnSides.clear();
    for (const ClipperLib::Path& outline : outlines) {
        const std::size_t n = outline.size();
        if (n == 0)
            continue;
        int maskA = SimplificationUtility::MaskOf(outline[0], bounds);
        for (std::size_t i = 0; i < n; ++i) {
            const ClipperLib::IntPoint& a = outline[i];
            const ClipperLib::IntPoint& b = outline[i + 1 < n ? i + 1 : 0];
            const int maskB = SimplificationUtility::MaskOf(b, bounds);
            // A common bit means both ends lie on the same side: corners with masks 5 and 9 share
            // bit 1, so the edge runs along lower x.
            const int shared = maskA & maskB;
            maskA = maskB;
            // Two shared bits only for a repeated corner point: no stretch of any side.
            if (shared == 0 || (shared & (shared - 1)) != 0)
                continue;
            const std::int64_t p = Along(shared, a), q = Along(shared, b);
            if (p != q)
                edgesOnSides.push_back({IndexOf(shared), {std::min(p, q), std::max(p, q)}});
        }
    }
    std::sort(edgesOnSides.begin(), edgesOnSides.end(), [](const SideSpan& l, const SideSpan& r) {
        return l.side != r.side ? l.side < r.side : l.span.from < r.span.from;
    });

    _spans.clear();
    _spans.reserve(edgesOnSides.size()); // one allocation for a new block, none after
    std::size_t e = 0;
    for (int side = 0; side < 4; ++side) {
        _begin[side] = _spans.size();
        for (; e < edgesOnSides.size() && edgesOnSides[e].side == side; ++e) {
            const Span& s = edgesOnSides[e].span;
            // The size test stops a side's first span from merging into the previous side's last.
            // Touching spans join: [0, 100], [100, 250], [300, 400] become [0, 250], [300, 400].
            if (_spans.size() > _begin[side] && s.from <= _spans.back().to)
                _spans.back().to = std::max(_spans.back().to, s.to);
            else
                _spans.push_back(s);
        }
    }
    _begin[4] = _spans.size();
}

std::span<const SideSoil::Span> SideSoil::Along(int side) const {
    const int i = IndexOf(side);
    return {_spans.data() + _begin[i], _begin[i + 1] - _begin[i]};
}

std::span<const SideSoil::Span> SideSoil::Everywhere() {
    static const Span whole{std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max()};
    return {&whole, 1};
}

// With soil [0, 1000] and [3000, 5000], the range 500 to 6000 leaves [1000, 3000] and [5000, 6000]
// bare.
void SideSoil::Bare(std::span<const Span> soil, std::int64_t from, std::int64_t to, std::vector<Span>& out) {
    out.clear();
    std::int64_t cursor = from;
    for (const Span& s : soil) {
        if (s.to <= cursor)
            continue;
        if (s.from >= to)
            break;
        // Comparing before subtracting matters for Everywhere, whose lowest possible start would
        // overflow the subtraction.
        if (s.from > cursor && s.from - cursor > kMinBareLength)
            out.push_back({cursor, s.from});
        cursor = std::max(cursor, s.to);
        if (cursor >= to)
            return;
    }
    if (to - cursor > kMinBareLength)
        out.push_back({cursor, to});
}
