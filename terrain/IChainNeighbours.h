#pragma once
// What a block asks of the blocks around it: where their soil lies against its shared sides (to
// tell its edges on those sides that lie inside the soil from bare faces), and, when one of its
// edge chains ends on a shared side, the point with which the neighbour's chain continues past
// that seam point. The chain's ghost vertex is set to it, so bodies sliding across the seam do not
// catch on the chain's end.
#include <optional>
#include <span>

#include "engine/math/Vec2.h"
#include "terrain/SideSoil.h"

class IChainNeighbours {
public:
    virtual ~IChainNeighbours() = default;
    // The soil of the block across `side` (a SimplificationUtility::MaskOf bit of the asking
    // block) along that side; SideSoil::Everywhere() when that block is not known.
    virtual std::span<const SideSoil::Span> SoilAcross(int side) const = 0;
    // The point before `seamPoint` on a neighbour's chain that ends at it. `seamMask` holds the
    // block sides (SimplificationUtility::MaskOf) that the point lies on.
    virtual std::optional<engine::Vec2> PointBefore(engine::Vec2 seamPoint, int seamMask) const = 0;
    // The point after `seamPoint` on a neighbour's chain that starts at it.
    virtual std::optional<engine::Vec2> PointAfter(engine::Vec2 seamPoint, int seamMask) const = 0;
};
