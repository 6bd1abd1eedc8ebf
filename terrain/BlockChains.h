#pragma once
// A block's collider chains: the real runs of each outline, thinned for the physics, each with the
// ghost vertices beyond its ends and the collider and grass it was given (ChainParts).
//
// A rebuild matches the new chains against the old ones: a chain equal to an old one keeps its
// collider and grass, which spares the physics the cost of new chain edges; the rest are released.
// Ghost vertices come from the neighbours' chains that continue a chain across a seam, so that
// bodies slide across seams as across one edge.
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec2.h"
#include "terrain/ChainParts.h"
#include "terrain/EdgeChains.h"
#include "terrain/IChainNeighbours.h"
#include "terrain/SimplificationUtility.h"

class BlockChains {
public:
    // Shortest collider edge: the physics engine merges points closer than its linear slop, so
    // chains are thinned to this spacing before they become colliders.
    static constexpr float kMinColliderEdge = 0.0075f;

    struct Chain {
        std::vector<engine::Vec2> points; // thinned to kMinColliderEdge
        std::optional<engine::Vec2> ghostPrev, ghostNext;
        ChainParts parts;
    };

    // New chains from the wall chains of the block's outlines (`outlineEnds`: one past the last
    // wall chain of each outline), in the seam box `bounds`. Chains equal to old ones keep their
    // parts; the others' parts go back to the pools.
    void Match(const EdgeChains& walls, std::span<const std::size_t> outlineEnds,
               const SimplificationUtility::Bounds& bounds, const IChainNeighbours& neighbours,
               const ChainParts::Pools& pools);
    // Parts for the chains that have none yet, and ghost vertices for every chain.
    void Furnish(const IChainNeighbours& neighbours, const SimplificationUtility::Bounds& bounds,
                 const ChainParts::Pools& pools);

    std::size_t Count() const { return _chains.size(); }
    const Chain& operator[](std::size_t i) const { return _chains[i]; }
    const std::vector<engine::EdgeCollider2D*>& Colliders() const { return _colliders; }
    const std::vector<engine::SceneNode*>& Bushes() const { return _bushes; }

    // The point before a chain's last point `p` (a chain ending at p), or after its first point
    // (a chain starting at p).
    std::optional<engine::Vec2> PointBeforeChainEnd(engine::Vec2 p) const;
    std::optional<engine::Vec2> PointAfterChainStart(engine::Vec2 p) const;

private:
    static void CollectColliderChains(const EdgeChains& walls, std::span<const std::size_t> outlineEnds);
    static void AppendLoopFromLowest(std::span<const engine::Vec2> loop, EdgeChains& out);
    static void ThinChain(std::span<const engine::Vec2> chain, std::vector<engine::Vec2>& out);
    static void AppendWithoutCoveredSeamEdges(const std::vector<engine::Vec2>& thinned, EdgeChains& out,
                                              const SimplificationUtility::Bounds& bounds,
                                              const IChainNeighbours& neighbours);
    static bool IsCoveredSeamEdge(engine::Vec2 a, engine::Vec2 b, const SimplificationUtility::Bounds& bounds,
                                  const IChainNeighbours& neighbours);
    static void SetGhosts(Chain& chain, const SimplificationUtility::Bounds& bounds,
                          const IChainNeighbours& neighbours);
    void RefreshLists();

    std::vector<Chain> _chains;
    std::vector<engine::EdgeCollider2D*> _colliders;
    std::vector<engine::SceneNode*> _bushes;
};
