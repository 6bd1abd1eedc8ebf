#include "terrain/BlockChains.h"

#include <algorithm>

#include "terrain/SideSoil.h"
#include "terrain/VectorExtensions.h"

using engine::Vec2;

namespace {

// Working memory shared by all blocks (rebuilds never overlap): the collider chains being
// assembled, the same thinned, a thinned chain, the old chains of the block being rebuilt, released
// records waiting for reuse with their memory, and the bare stretches of one seam edge.
EdgeChains colliderChains;
EdgeChains thinnedChains;
std::vector<Vec2> thinnedScratch;
std::vector<BlockChains::Chain> oldChains;
std::vector<BlockChains::Chain> spareChains;
std::vector<char> chainTaken;
std::vector<SideSoil::Span> bareSpans;

// Chains that continue past a seam with no neighbour to continue them go on straight.
Vec2 StraightOn(Vec2 end, Vec2 before) {
    return end + (end - before);
}

// Which sides of the seam box a chain point lies on (the bits of SimplificationUtility::MaskOf).
// Chain points are fixed-point points converted to floats; a seam point's coordinate is the bound
// itself, so comparing with the bound converted the same way is exact.
int SeamMask(Vec2 p, const SimplificationUtility::Bounds& bounds) {
    const Vec2 lower = VectorExtensions::ToVector2(bounds.LowerPoint);
    const Vec2 upper = VectorExtensions::ToVector2(bounds.UpperPoint);
    return (p.x == lower.x ? 1 : 0) | (p.x == upper.x ? 2 : 0) | (p.y == lower.y ? 4 : 0) |
           (p.y == upper.y ? 8 : 0);
}

// Whether a -> b, on the block side `side`, runs the way the block's own outline runs along that
// side (counter-clockwise around the block: down the left side, right along the bottom, up the
// right side, left along the top), with the block on its left.
bool RunsWithOutline(Vec2 a, Vec2 b, int side) {
    switch (side) {
    case 1:
        return b.y < a.y;
    case 2:
        return b.y > a.y;
    case 4:
        return b.x > a.x;
    default:
        return b.x < a.x;
    }
}

} // namespace

void BlockChains::Match(const EdgeChains& walls, std::span<const std::size_t> outlineEnds,
                        const SimplificationUtility::Bounds& bounds, const IChainNeighbours& neighbours,
                        const ChainParts::Pools& pools) {
    // Records cycle through the shared spare list, so their point and grass lists keep their memory.
    CollectColliderChains(walls, outlineEnds);
    // Moved over one by one rather than swapped, so that each list keeps its own memory.
    oldChains.clear();
    for (Chain& chain : _chains)
        oldChains.push_back(std::move(chain));
    _chains.clear();
    chainTaken.assign(oldChains.size(), 0);
    thinnedChains.Clear();
    for (std::size_t c = 0; c < colliderChains.Count(); ++c) {
        ThinChain(colliderChains[c], thinnedScratch);
        AppendWithoutCoveredSeamEdges(thinnedScratch, thinnedChains, bounds, neighbours);
    }
    for (std::size_t c = 0; c < thinnedChains.Count(); ++c) {
        const std::span<const Vec2> thinned = thinnedChains[c];
        std::size_t match = 0;
        while (match < oldChains.size() && (chainTaken[match] || !std::equal(thinned.begin(), thinned.end(),
                                                                             oldChains[match].points.begin(),
                                                                             oldChains[match].points.end())))
            ++match;
        if (match < oldChains.size()) {
            chainTaken[match] = 1;
            _chains.push_back(std::move(oldChains[match]));
            continue;
        }
        if (spareChains.empty()) {
            // Records go round every block of the terrain through the spare list; made roomy
            // enough for a carved chain, any of them takes any chain without growing.
            spareChains.emplace_back();
            spareChains.back().points.reserve(ChainParts::kReservedPoints);
            spareChains.back().parts.ReserveFor(ChainParts::kReservedPoints);
        }
        _chains.push_back(std::move(spareChains.back()));
        spareChains.pop_back();
        Chain& fresh = _chains.back();
        fresh.points.assign(thinned.begin(), thinned.end());
        fresh.ghostPrev.reset();
        fresh.ghostNext.reset();
    }
    for (std::size_t i = 0; i < oldChains.size(); ++i) {
        if (chainTaken[i])
            continue;
        oldChains[i].parts.Release(pools);
        spareChains.push_back(std::move(oldChains[i]));
    }
    oldChains.clear();
}

void BlockChains::CollectColliderChains(const EdgeChains& walls, std::span<const std::size_t> outlineEnds) {
    // The collider chains are the real runs of each outline. Unlike the wall chains, a run that
    // passes through the outline's first point is one chain (the wall list splits it there), and a
    // closed outline starts at its lowest point: the chains then depend only on the outline's
    // shape, not on where the clipper happened to start it, and never end inside a run.
    colliderChains.Clear();
    std::size_t begin = 0;
    for (std::size_t end : outlineEnds) {
        const std::size_t count = end - begin;
        const bool wraps = count >= 2 && walls[end - 1].back() == walls[begin].front();
        if (count == 1 && walls[begin].front() == walls[begin].back()) {
            AppendLoopFromLowest(walls[begin], colliderChains);
        } else {
            for (std::size_t c = begin + (wraps ? 1 : 0); c < end; ++c) {
                for (Vec2 p : walls[c])
                    colliderChains.Append(p);
                if (wraps && c + 1 == end) {
                    const std::span<const Vec2> first = walls[begin];
                    for (std::size_t i = 1; i < first.size(); ++i)
                        colliderChains.Append(first[i]);
                }
                colliderChains.EndChain();
            }
        }
        begin = end;
    }
}

void BlockChains::AppendLoopFromLowest(std::span<const Vec2> loop, EdgeChains& out) {
    // loop.back() repeats loop.front(); the distinct points are loop[0 .. n).
    const std::size_t n = loop.size() - 1;
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (loop[i].y < loop[lowest].y || (loop[i].y == loop[lowest].y && loop[i].x < loop[lowest].x))
            lowest = i;
    for (std::size_t i = 0; i <= n; ++i)
        out.Append(loop[(lowest + i) % n]);
    out.EndChain();
}

void BlockChains::ThinChain(std::span<const Vec2> chain, std::vector<Vec2>& out) {
    // Keeps both ends (they meet the neighbours' chains) and drops inner points that crowd the
    // last kept one; an end that crowds its predecessor replaces it.
    out.clear();
    const float minSq = kMinColliderEdge * kMinColliderEdge;
    out.push_back(chain.front());
    for (std::size_t i = 1; i + 1 < chain.size(); ++i)
        if ((chain[i] - out.back()).SqrMagnitude() >= minSq)
            out.push_back(chain[i]);
    const Vec2 last = chain.back();
    while (out.size() > 1 && (last - out.back()).SqrMagnitude() < minSq)
        out.pop_back();
    if ((last - out.back()).SqrMagnitude() >= minSq)
        out.push_back(last);
}

void BlockChains::AppendWithoutCoveredSeamEdges(const std::vector<Vec2>& thinned, EdgeChains& out,
                                                const SimplificationUtility::Bounds& bounds,
                                                const IChainNeighbours& neighbours) {
    // Thinning can drop the only point of a sliver that leaves a shared side, joining two seam
    // points: such an edge lies on the side and must not collide where the neighbour's soil lies
    // against it, so the chain is split there.
    for (std::size_t i = 0; i < thinned.size(); ++i) {
        if (i > 0 && IsCoveredSeamEdge(thinned[i - 1], thinned[i], bounds, neighbours))
            out.EndChain();
        out.Append(thinned[i]);
    }
    out.EndChain();
}

bool BlockChains::IsCoveredSeamEdge(Vec2 a, Vec2 b, const SimplificationUtility::Bounds& bounds,
                                    const IChainNeighbours& neighbours) {
    const int shared = SeamMask(a, bounds) & SeamMask(b, bounds);
    if (shared == 0)
        return false;
    if ((shared & (shared - 1)) != 0)
        return true; // one corner point twice
    // A seam edge of the outline has the block's soil on its left. An edge that thinning folded
    // onto the side the other way round (a strip of soil thinner than the collider spacing, whose
    // face toward the air came to lie on the side) has the neighbour's soil on its left and the
    // air on its right: the neighbour's soil behind it is no reason to drop it, and the neighbour
    // builds no face there, since the strip's own seam edge lies against its soil.
    if (!RunsWithOutline(a, b, shared))
        return false;
    // Back to fixed point for the comparison with the neighbour's soil; the rounding is far below
    // the shortest bare stretch that counts.
    const std::int64_t from = SideSoil::Along(shared, VectorExtensions::ToIntPoint(a));
    const std::int64_t to = SideSoil::Along(shared, VectorExtensions::ToIntPoint(b));
    SideSoil::Bare(neighbours.SoilAcross(shared), std::min(from, to), std::max(from, to), bareSpans);
    return bareSpans.empty();
}

void BlockChains::Furnish(const IChainNeighbours& neighbours, const SimplificationUtility::Bounds& bounds,
                          const ChainParts::Pools& pools) {
    for (Chain& chain : _chains) {
        const std::optional<Vec2> prev = chain.ghostPrev, next = chain.ghostNext;
        SetGhosts(chain, bounds, neighbours);
        if (!chain.parts.Built())
            chain.parts.Build(chain.points, chain.ghostPrev, chain.ghostNext, pools);
        else if (chain.ghostPrev != prev || chain.ghostNext != next)
            chain.parts.SetGhosts(chain.points, chain.ghostPrev, chain.ghostNext);
    }
    RefreshLists();
}

void BlockChains::SetGhosts(Chain& chain, const SimplificationUtility::Bounds& bounds,
                            const IChainNeighbours& neighbours) {
    const std::vector<Vec2>& p = chain.points;
    const std::size_t k = p.size();
    if (k > 2 && p.front() == p.back()) {
        // A closed outline: the chain continues into itself.
        chain.ghostPrev = p[k - 2];
        chain.ghostNext = p[1];
        return;
    }
    chain.ghostPrev =
        neighbours.PointBefore(p.front(), SeamMask(p.front(), bounds)).value_or(StraightOn(p.front(), p[1]));
    chain.ghostNext =
        neighbours.PointAfter(p.back(), SeamMask(p.back(), bounds)).value_or(StraightOn(p.back(), p[k - 2]));
}

void BlockChains::RefreshLists() {
    _colliders.clear();
    _bushes.clear();
    for (const Chain& chain : _chains) {
        if (chain.parts.Collider())
            _colliders.push_back(chain.parts.Collider());
        _bushes.insert(_bushes.end(), chain.parts.Bushes().begin(), chain.parts.Bushes().end());
    }
}

std::optional<Vec2> BlockChains::PointBeforeChainEnd(Vec2 p) const {
    for (const Chain& chain : _chains)
        if (chain.points.back() == p && chain.points.front() != p)
            return chain.points[chain.points.size() - 2];
    return std::nullopt;
}

std::optional<Vec2> BlockChains::PointAfterChainStart(Vec2 p) const {
    for (const Chain& chain : _chains)
        if (chain.points.front() == p && chain.points.back() != p)
            return chain.points[1];
    return std::nullopt;
}
