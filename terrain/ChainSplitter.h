#pragma once
// Splits a block's outlines into chains of real edges: maximal runs of consecutive outline edges
// that are not inside the soil, as open polylines in world units. An edge on a side shared with a
// neighbouring block is inside the soil where the neighbour's soil lies against it; each stretch of
// it that the neighbour leaves bare (a bare face) is a real edge like any carved one.
//
// The terrain's one splitter: the simplification's chains (a block on its own, with soil assumed
// across every shared side) and a block's chains among its neighbours both come from here.
#include <vector>

#include <polyclipping/clipper.hpp>

#include "terrain/EdgeChains.h"
#include "terrain/IChainNeighbours.h"
#include "terrain/SimplificationUtility.h"

class ChainSplitter {
public:
    // A stretch of a seam edge that the neighbour's soil leaves bare, in the outline's direction.
    struct BareFace {
        ClipperLib::IntPoint from, to;
        bool operator==(const BareFace&) const = default;
    };

    // Neighbours of a block on its own: soil across every shared side, no chains to continue.
    static const IChainNeighbours& Alone();

    // Appends the chains of `outline` to `out`, starting from its first point with the closing
    // edge last, and its bare faces to `bare` when given. Chains keep the outline's direction, so
    // the carved air lies on their right.
    static void Split(const ClipperLib::Path& outline, const SimplificationUtility::Bounds& bounds,
                      const IChainNeighbours& neighbours, EdgeChains& out, std::vector<BareFace>* bare);

private:
    static void AppendSeamEdge(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int side,
                               const IChainNeighbours& neighbours, EdgeChains& out,
                               std::vector<BareFace>* bare);
};
