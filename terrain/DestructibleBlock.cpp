#include "terrain/DestructibleBlock.h"

#include "engine/render/MeshDisplay.h"
#include "engine/scene/SceneNode.h"

namespace {

// Working memory of the block being rebuilt, shared by all blocks: its wall chains, one past the
// last wall chain of each outline, its new bare faces, and the bare stretches of one side.
EdgeChains edgesList;
std::vector<std::size_t> outlineChainEnds;
std::vector<ChainSplitter::BareFace> newBare;
std::vector<SideSoil::Span> bareSpans;

} // namespace

DestructibleBlock::DestructibleBlock(const DestructibleBlock& other)
    : engine::Component(other), DestructibleBlockSettings(other), _width(other._width),
      _height(other._height), _depth(other._depth), _chainsNode(other._chainsNode) {}

void DestructibleBlock::OnCreate() {
    _mesh = std::make_shared<engine::Mesh>("Block");
    _mesh->MarkDynamic();
    if (auto* display = GetComponent<engine::MeshDisplay>())
        display->mesh = _mesh;
}

void DestructibleBlock::Init(float width, float height, float depth) {
    // The front face's texture coordinates and the walls depend on these.
    if (width != _width || height != _height || depth != _depth)
        _outlines.Forget();
    _width = width;
    _height = height;
    _depth = depth;
}

void DestructibleBlock::UpdateGeometry(const ClipperLib::Paths& inPolygons,
                                       const SimplificationUtility::Bounds& bounds) {
    const IChainNeighbours& none = ChainSplitter::Alone();
    if (RebuildOutlines(inPolygons, bounds))
        RebuildGeometry(none, true, 0);
    UpdateColliders(none);
}

bool DestructibleBlock::RebuildOutlines(const ClipperLib::Paths& inPolygons,
                                        const SimplificationUtility::Bounds& bounds) {
    return _outlines.Replace(inPolygons, bounds);
}

bool DestructibleBlock::RebuildGeometry(const IChainNeighbours& neighbours, bool outlinesChanged,
                                        int newSoilSides) {
    // The usual case beside a clip, decided without going over the outlines: the block has no bare
    // face, and the new soil across still covers all of its own soil along those sides.
    if (!outlinesChanged && _bare.empty() && !HasBareSoil(neighbours, newSoilSides))
        return false;
    SplitIntoChains(neighbours);
    // A neighbour's new soil changes this block only where it lays bare (or covers) an edge of it.
    if (!outlinesChanged && newBare == _bare)
        return false;
    _bare.assign(newBare.begin(), newBare.end());
    if (_mesh)
        BlockMesh::Build(_outlines.Polygons(), edgesList, _width, _height, _depth, *_mesh);
    _chains.Match(edgesList, outlineChainEnds, _outlines.GetBounds(), neighbours, Pools());
    return true;
}

bool DestructibleBlock::HasBareSoil(const IChainNeighbours& neighbours, int sides) const {
    // A bare stretch of one edge lies within a bare stretch of the merged soil along the side, at
    // least as long: none here means none on any edge.
    for (int side = 1; side <= 8; side <<= 1) {
        if ((sides & side) == 0)
            continue;
        for (const SideSoil::Span& own : _outlines.Sides().Along(side)) {
            SideSoil::Bare(neighbours.SoilAcross(side), own.from, own.to, bareSpans);
            if (!bareSpans.empty())
                return true;
        }
    }
    return false;
}

void DestructibleBlock::SplitIntoChains(const IChainNeighbours& neighbours) {
    edgesList.Clear();
    outlineChainEnds.clear();
    newBare.clear();
    for (const ClipperLib::Path& outline : _outlines.Polygons()) {
        ChainSplitter::Split(outline, _outlines.GetBounds(), neighbours, edgesList, &newBare);
        outlineChainEnds.push_back(edgesList.Count());
    }
}

void DestructibleBlock::UpdateColliders(const IChainNeighbours& neighbours) {
    _chains.Furnish(neighbours, _outlines.GetBounds(), Pools());
}

ChainParts::Pools DestructibleBlock::Pools() const {
    const engine::SceneNode* parent = Node().Parent();
    return {_pool, _grassPool, _chainsNode, parent ? parent->Position().XY() : engine::Vec2{}};
}
