#pragma once
// Where a block's soil lies against each of its four seam sides: the stretches of each side that
// its outline edges run along, sorted and merged, in fixed point along the side (y for the two
// x sides, x for the two y sides).
//
// A block asks this of the block across a shared side to tell its own edges on that side apart:
// where the neighbour's soil lies against an edge, the edge is inside the soil (a seam: no wall,
// collider or grass); where the neighbour has none, because it was carved exactly to the side,
// the edge is a face of bare soil and is built like any carved edge.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "terrain/SimplificationUtility.h"

class SideSoil {
public:
    struct Span {
        std::int64_t from = 0, to = 0; // from < to
        bool operator==(const Span&) const = default;
    };

    // Bare stretches this short or shorter count as covered: a slit no body fits through, and
    // often only the clipper's rounding of one intersection point differently in the two blocks.
    // (DestructibleBlock::kMinColliderEdge in fixed point: shorter edges never become colliders.)
    static constexpr std::int64_t kMinBareLength = 750;

    // Recomputed from a block's outlines and its seam box.
    void Build(const ClipperLib::Paths& outlines, const SimplificationUtility::Bounds& bounds);
    // The soil along one side (a SimplificationUtility::MaskOf bit).
    std::span<const Span> Along(int side) const;

    // Soil along the whole of any side: what a side counts as when nothing is known of the block
    // across it.
    static std::span<const Span> Everywhere();
    // The stretches of [from, to] that `soil` leaves bare, each longer than kMinBareLength, in
    // increasing order, into `out` (cleared first).
    static void Bare(std::span<const Span> soil, std::int64_t from, std::int64_t to, std::vector<Span>& out);

    // 0 to 3 for the side bits 1, 2, 4, 8; the bit across a shared side; the coordinate that runs
    // along a side.
    static int IndexOf(int side);
    static int Opposite(int side);
    static std::int64_t Along(int side, const ClipperLib::IntPoint& p) { return (side & 3) ? p.Y : p.X; }

private:
    std::vector<Span> _spans;            // side 0's, then side 1's, ...
    std::array<std::size_t, 5> _begin{}; // where each side's spans start; _begin[4] = end
};
