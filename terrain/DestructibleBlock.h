#pragma once
// One square cell of the soil grid. It keeps the cell's soil outlines in fixed point and turns
// them, at every rebuild, into what the player sees and the soldiers touch: the simplified
// outlines (BlockOutlines), the chains of real edges (ChainSplitter), the mesh with its front face
// and side walls (BlockMesh), and one one-sided edge collider with grass per chain (BlockChains).
//
// An edge on a side shared with a neighbouring block is real only where the neighbour's soil does
// not lie against it (the neighbour was carved exactly to the side); where it does, the edge is
// inside the soil and gets nothing. Without neighbours (UpdateGeometry) every such edge is inside.
//
// A rebuild whose simplified outlines equal the current ones changes nothing; a chain equal to
// one the block already has keeps its collider and grass. Both leave what is drawn and collided
// exactly as a full rebuild would, and spare the physics the cost of new chain edges.
//
// Rebuilds share working buffers, so they must never overlap (main thread only).
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "terrain/BlockChains.h"
#include "terrain/BlockMesh.h"
#include "terrain/BlockOutlines.h"
#include "terrain/ChainSplitter.h"
#include "terrain/IChainNeighbours.h"
#include "terrain/SideSoil.h"
#include "terrain/SimplificationUtility.h"

// The designer values of DestructibleBlock, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind.
struct DestructibleBlockSettings {
    TransformPool* _grassPool = nullptr; // grass decorations
    EdgePool* _pool = nullptr;           // edge colliders

    bool operator==(const DestructibleBlockSettings&) const = default;
};

class DestructibleBlock : public engine::Component, public DestructibleBlockSettings {
    ENGINE_COMPONENT(DestructibleBlock)
public:
    // --- designer values (DestructibleBlockSettings) ---
    using Settings = DestructibleBlockSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    static constexpr float kMinColliderEdge = BlockChains::kMinColliderEdge;

    DestructibleBlock() = default;
    // A copy carries the designer values only; it builds its own mesh, chains and colliders.
    DestructibleBlock(const DestructibleBlock& other);

    // Whole terrain's width and height and the soil depth; nothing is rebuilt.
    void Init(float width, float height, float depth);
    // The node the block's edge colliders and grass are put under: one static body that carries
    // every chain (and grass collider) of the terrain. Without one, each collider sits at the
    // terrain's position on a static body of its own.
    void SetChainsNode(engine::SceneNode* chains) { _chainsNode = chains; }
    // Replaces the outlines by the simplified `inPolygons` (only read) and rebuilds everything.
    // Chains that end on a shared side continue straight on in their ghost vertices.
    void UpdateGeometry(const ClipperLib::Paths& inPolygons, const SimplificationUtility::Bounds& bounds);

    // The three steps of UpdateGeometry, run separately by the terrain so that each block's edges
    // on its shared sides are judged against its neighbours' new soil, and ghost vertices come from
    // the neighbours' new chains. RebuildOutlines: the simplified outlines only; false when they
    // came out unchanged.
    bool RebuildOutlines(const ClipperLib::Paths& inPolygons, const SimplificationUtility::Bounds& bounds);
    // The same step with outlines this block held before (Outlines()); false when it holds them.
    bool RestoreOutlines(const BlockOutlines& kept) { return _outlines.Restore(kept); }
    const BlockOutlines& Outlines() const { return _outlines; }
    // Mesh and chain list from the outlines, with the edges on shared sides judged against the
    // neighbours' soil. A block whose outlines did not change is rebuilt only when its bare faces
    // changed, which only the sides in `newSoilSides` (MaskOf bits: the neighbour across has new
    // soil) can do; true when it was rebuilt.
    bool RebuildGeometry(const IChainNeighbours& neighbours, bool outlinesChanged, int newSoilSides);
    // Colliders and grass for chains that have none yet, and ghost vertices for every chain.
    void UpdateColliders(const IChainNeighbours& neighbours);

    // Where this block's soil lies against its side `side` (a SimplificationUtility::MaskOf bit).
    std::span<const SideSoil::Span> SoilAlongSide(int side) const { return _outlines.Sides().Along(side); }

    const ClipperLib::Paths& Polygons() const { return _outlines.Polygons(); }
    const SimplificationUtility::Bounds& GetBounds() const { return _outlines.GetBounds(); }
    const std::vector<engine::EdgeCollider2D*>& Colliders() const { return _chains.Colliders(); }
    const std::vector<engine::SceneNode*>& Bushes() const { return _chains.Bushes(); }
    const engine::Mesh* GetMesh() const { return _mesh.get(); }

    // A chain of real edges as its collider holds it, with the ghost vertices beyond its ends.
    struct ChainInfo {
        std::span<const engine::Vec2> points;
        std::optional<engine::Vec2> ghostPrev, ghostNext;
        const engine::EdgeCollider2D* collider;
    };
    std::size_t ChainCount() const { return _chains.Count(); }
    ChainInfo GetChain(std::size_t i) const {
        const BlockChains::Chain& c = _chains[i];
        return {c.points, c.ghostPrev, c.ghostNext, c.parts.Collider()};
    }

    // Where this block's chains meet a neighbour's: the point before a chain's last point `p`
    // (a chain ending at p), or after its first point (a chain starting at p).
    std::optional<engine::Vec2> PointBeforeChainEnd(engine::Vec2 p) const {
        return _chains.PointBeforeChainEnd(p);
    }
    std::optional<engine::Vec2> PointAfterChainStart(engine::Vec2 p) const {
        return _chains.PointAfterChainStart(p);
    }

    // Capacity of the shared mesh buffers (they only grow).
    static std::size_t VertexCapacity() { return BlockMesh::VertexCapacity(); }
    static std::size_t WallIndexCapacity() { return BlockMesh::WallIndexCapacity(); }

protected:
    void OnCreate() override;

private:
    bool HasBareSoil(const IChainNeighbours& neighbours, int sides) const;
    void SplitIntoChains(const IChainNeighbours& neighbours);
    ChainParts::Pools Pools() const;

    BlockOutlines _outlines;
    BlockChains _chains;
    std::shared_ptr<engine::Mesh> _mesh;
    float _width = 1.0f;
    float _height = 1.0f;
    float _depth = 1.0f;
    engine::SceneNode* _chainsNode = nullptr;
    std::vector<ChainSplitter::BareFace> _bare; // the bare faces the mesh and chains were built with
};
