#include "terrain/ChainSplitter.h"

#include <algorithm>

#include "terrain/VectorExtensions.h"

using engine::Vec2;

namespace {

// The bare stretches of the seam edge being split (main thread only).
std::vector<SideSoil::Span> bareSpans;

class NoNeighbours final : public IChainNeighbours {
public:
    std::span<const SideSoil::Span> SoilAcross(int) const override { return SideSoil::Everywhere(); }
    std::optional<Vec2> PointBefore(Vec2, int) const override { return std::nullopt; }
    std::optional<Vec2> PointAfter(Vec2, int) const override { return std::nullopt; }
};

} // namespace

const IChainNeighbours& ChainSplitter::Alone() {
    static const NoNeighbours none;
    return none;
}

void ChainSplitter::Split(const ClipperLib::Path& outline, const SimplificationUtility::Bounds& bounds,
                          const IChainNeighbours& neighbours, EdgeChains& out, std::vector<BareFace>* bare) {
    // A seam edge ends the open chain (EndChain keeps a chain only when it holds an edge), except
    // where it is a bare face.
    const std::size_t m = outline.size();
    if (m == 0)
        return;
    out.Append(VectorExtensions::ToVector2(outline[0]));
    int maskA = SimplificationUtility::MaskOf(outline[0], bounds);
    for (std::size_t j = 1; j <= m; ++j) {
        const ClipperLib::IntPoint& a = outline[j - 1];
        const ClipperLib::IntPoint& b = outline[j % m];
        const int maskB = SimplificationUtility::MaskOf(b, bounds);
        const int shared = maskA & maskB;
        maskA = maskB;
        if (shared == 0) {
            out.Append(VectorExtensions::ToVector2(b));
        } else if ((shared & (shared - 1)) != 0) { // a repeated corner point: nothing to build
            out.EndChain();
            out.Append(VectorExtensions::ToVector2(b));
        } else {
            AppendSeamEdge(a, b, shared, neighbours, out, bare);
        }
    }
    out.EndChain();
}

void ChainSplitter::AppendSeamEdge(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int side,
                                   const IChainNeighbours& neighbours, EdgeChains& out,
                                   std::vector<BareFace>* bare) {
    // The open chain ends at a. Each bare stretch of a to b joins the chain (when it starts at a)
    // or starts a new one; each covered stretch ends the open chain.
    const std::int64_t from = SideSoil::Along(side, a), to = SideSoil::Along(side, b);
    SideSoil::Bare(neighbours.SoilAcross(side), std::min(from, to), std::max(from, to), bareSpans);
    auto onSide = [&](std::int64_t t) {
        return (side & 3) ? ClipperLib::IntPoint{a.X, t} : ClipperLib::IntPoint{t, a.Y};
    };
    const bool rising = to > from;
    ClipperLib::IntPoint cursor = a;
    for (std::size_t k = 0; k < bareSpans.size(); ++k) {
        const SideSoil::Span& span = bareSpans[rising ? k : bareSpans.size() - 1 - k];
        const ClipperLib::IntPoint start = onSide(rising ? span.from : span.to);
        const ClipperLib::IntPoint end = onSide(rising ? span.to : span.from);
        if (!(start == cursor)) {
            out.EndChain();
            out.Append(VectorExtensions::ToVector2(start));
        }
        out.Append(VectorExtensions::ToVector2(end));
        if (bare)
            bare->push_back({start, end});
        cursor = end;
    }
    if (!(cursor == b)) {
        out.EndChain();
        out.Append(VectorExtensions::ToVector2(b));
    }
}
