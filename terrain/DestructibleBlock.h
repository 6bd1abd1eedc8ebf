#pragma once
// One square cell of the soil grid. It keeps the cell's soil outlines in fixed point and turns
// them, at every rebuild, into what the player sees and the soldiers touch: the simplified
// outlines, the front face (triangulated), the side walls along every real edge, one one-sided
// edge collider per chain of real edges, and grass along every chain.
//
// An edge on a side shared with a neighbouring block is real only where the neighbour's soil does
// not lie against it (the neighbour was carved exactly to the side); where it does, the edge is
// inside the soil and gets nothing. Without neighbours (UpdateGeometry) every such edge is inside.
//
// Rebuilds share static working buffers, so they must never overlap (main thread only). The
// buffers start at 1000 vertices and 6000 wall indices and grow when a block needs more.
//
// A rebuild whose simplified outlines equal the current ones changes nothing; a chain equal to
// one the block already has keeps its collider and grass. Both leave what is drawn and collided
// exactly as a full rebuild would, and spare the physics the cost of new chain edges.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "terrain/EdgeChains.h"
#include "terrain/IChainNeighbours.h"
#include "terrain/SideSoil.h"
#include "terrain/SimplificationUtility.h"

namespace engine {
class EdgeCollider2D;
class SceneNode;
} // namespace engine
class EdgePool;
class TransformPool;

class DestructibleBlock : public engine::Component {
    ENGINE_COMPONENT(DestructibleBlock)
public:
    // --- designer values (block template) ---
    TransformPool* _grassPool = nullptr; // grass decorations
    EdgePool* _pool = nullptr;           // edge colliders

    // Shortest collider edge: the physics engine merges points closer than its linear slop, so
    // chains are thinned to this spacing before they become colliders.
    static constexpr float kMinColliderEdge = 0.0075f;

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
    // Mesh and chain list from the outlines, with the edges on shared sides judged against the
    // neighbours' soil. A block whose outlines did not change is rebuilt only when its bare faces
    // changed, which only the sides in `newSoilSides` (MaskOf bits: the neighbour across has new
    // soil) can do; true when it was rebuilt.
    bool RebuildGeometry(const IChainNeighbours& neighbours, bool outlinesChanged, int newSoilSides);
    // Colliders and grass for chains that have none yet, and ghost vertices for every chain.
    void UpdateColliders(const IChainNeighbours& neighbours);

    // Where this block's soil lies against its side `side` (a SimplificationUtility::MaskOf bit).
    std::span<const SideSoil::Span> SoilAlongSide(int side) const { return _sideSoil.Along(side); }

    const ClipperLib::Paths& Polygons() const { return _polygons; }
    const SimplificationUtility::Bounds& GetBounds() const { return _bounds; }
    const std::vector<engine::EdgeCollider2D*>& Colliders() const { return _colliders; }
    const std::vector<engine::SceneNode*>& Bushes() const { return _bushes; }
    const engine::Mesh* GetMesh() const { return _mesh.get(); }

    // A chain of real edges as its collider holds it, with the ghost vertices beyond its ends.
    struct ChainInfo {
        std::span<const engine::Vec2> points;
        std::optional<engine::Vec2> ghostPrev, ghostNext;
        const engine::EdgeCollider2D* collider;
    };
    std::size_t ChainCount() const { return _chains.size(); }
    ChainInfo GetChain(std::size_t i) const {
        const Chain& c = _chains[i];
        return {c.points, c.ghostPrev, c.ghostNext, c.collider};
    }

    // Where this block's chains meet a neighbour's: the point before a chain's last point `p`
    // (a chain ending at p), or after its first point (a chain starting at p).
    std::optional<engine::Vec2> PointBeforeChainEnd(engine::Vec2 p) const;
    std::optional<engine::Vec2> PointAfterChainStart(engine::Vec2 p) const;

    // Measuring aids. Chain edges handed to the physics so far (new colliders and ghost updates):
    // each new edge costs the next physics step a broad-phase query. KeepUnchanged (default on)
    // lets unchanged outlines and chains keep what was built for them; off, every rebuild builds
    // everything anew, as a plain reading of the rebuild would.
    static std::uint64_t ColliderEdgesSet() { return _colliderEdgesSet; }
    static inline bool KeepUnchanged = true;

    // Capacity of the shared working buffers (they only grow).
    static std::size_t VertexCapacity() { return _vertices.size(); }
    static std::size_t WallIndexCapacity() { return _edgeTriangles.size(); }

protected:
    void OnCreate() override;

private:
    // One chain of real edges as a collider sees it, with what was built for it.
    struct Chain {
        std::vector<engine::Vec2> points; // thinned to kMinColliderEdge
        std::optional<engine::Vec2> ghostPrev, ghostNext;
        engine::EdgeCollider2D* collider = nullptr;
        std::vector<engine::SceneNode*> bushes;
    };

    // A stretch of a seam edge that the neighbour's soil leaves bare, in the outline's direction.
    struct BareFace {
        ClipperLib::IntPoint from, to;
        bool operator==(const BareFace&) const = default;
    };

    bool SimplifyOutlines(const ClipperLib::Paths& inPolygons, const SimplificationUtility::Bounds& bounds);
    bool HasBareSoil(const IChainNeighbours& neighbours, int sides) const;
    void SplitIntoChains(const IChainNeighbours& neighbours);
    void AppendOutlineChains(const ClipperLib::Path& outline, const IChainNeighbours& neighbours);
    void AppendSeamEdge(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int side,
                        const IChainNeighbours& neighbours);
    void BuildMesh();
    void WriteWalls(std::size_t& v, std::size_t& t);
    void CollectColliderChains();
    static void AppendLoopFromLowest(std::span<const engine::Vec2> loop, EdgeChains& out);
    void MatchChains(const IChainNeighbours& neighbours);
    void ReleaseChain(Chain& chain);
    void BuildCollider(Chain& chain);
    void SetGhosts(Chain& chain, const IChainNeighbours& neighbours);
    void SpawnGrass(const std::vector<engine::Vec2>& points, std::vector<engine::SceneNode*>& out);
    engine::SceneNode* AdoptGrass(engine::SceneNode* tuft) const;
    void RefreshLists();
    engine::Vec2 TerrainPosition() const;
    static void EnsureBufferSizes(std::size_t vertexCount, std::size_t wallIndexCount);
    static void ThinChain(std::span<const engine::Vec2> chain, std::vector<engine::Vec2>& out);
    void AppendWithoutCoveredSeamEdges(const std::vector<engine::Vec2>& thinned, EdgeChains& out,
                                       const IChainNeighbours& neighbours) const;
    bool IsCoveredSeamEdge(engine::Vec2 a, engine::Vec2 b, const IChainNeighbours& neighbours) const;
    // Which sides of the seam box a chain point lies on (the bits of SimplificationUtility::MaskOf).
    int SeamMask(engine::Vec2 p) const;

    std::vector<engine::SceneNode*> _bushes;
    ClipperLib::Paths _polygons;
    std::vector<engine::EdgeCollider2D*> _colliders;
    std::shared_ptr<engine::Mesh> _mesh;
    float _width = 1.0f;
    float _height = 1.0f;
    float _depth = 1.0f;

    engine::SceneNode* _chainsNode = nullptr;
    SimplificationUtility::Bounds _bounds{};
    bool _built = false; // the outlines, mesh and chains match _polygons and the Init values
    std::vector<Chain> _chains;
    SideSoil _sideSoil;            // of _polygons, for the neighbours
    std::vector<BareFace> _bare;   // the bare faces the mesh and chains were built with

    // Working memory shared by all blocks.
    static std::vector<engine::Vec3> _vertices;
    static std::vector<engine::Vec3> _normals;
    static std::vector<engine::Vec2> _uvs;
    static EdgeChains _edgesList;
    static std::vector<int> _triangles;
    static std::vector<int> _edgeTriangles;
    static std::vector<Chain> _oldChains;   // the chains of the block being rebuilt, before matching
    static std::vector<Chain> _spareChains; // released records, reused with their memory
    static std::vector<BareFace> _newBare;  // the bare faces of the block being rebuilt
    static inline std::uint64_t _colliderEdgesSet = 0;
};
