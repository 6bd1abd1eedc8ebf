#include "terrain/DestructibleBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/SceneNode.h"
#include "terrain/EdgePool.h"
#include "terrain/TransformPool.h"
#include "terrain/Triangulate.h"
#include "terrain/VectorExtensions.h"

using engine::Vec2;
using engine::Vec3;

std::vector<Vec3> DestructibleBlock::_vertices(1000);
std::vector<Vec3> DestructibleBlock::_normals(1000);
std::vector<Vec2> DestructibleBlock::_uvs(1000);
EdgeChains DestructibleBlock::_edgesList;
std::vector<int> DestructibleBlock::_triangles;
std::vector<int> DestructibleBlock::_edgeTriangles(6000);
std::vector<DestructibleBlock::Chain> DestructibleBlock::_oldChains;
std::vector<DestructibleBlock::Chain> DestructibleBlock::_spareChains;
std::vector<DestructibleBlock::BareFace> DestructibleBlock::_newBare;

namespace {

// Simplified outlines before they are compared with the block's own, the chain list being
// assembled, chain records waiting for reuse, and a thinned chain: shared by all blocks.
ClipperLib::Paths polygonScratch;
std::size_t polygonScratchCount = 0;
std::vector<std::size_t> outlineChainEnds; // per simplified outline: one past its last chain
std::vector<char> chainTaken;
EdgeChains colliderChains;
EdgeChains thinnedChains;
std::vector<Vec2> thinnedScratch;
std::vector<SideSoil::Span> bareSpans;
std::vector<int> frontIndex; // front-face vertex of each outline corner, in the outlines' order

// True when b is a with another starting point.
bool SameCycle(const ClipperLib::Path& a, const ClipperLib::Path& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n == 0) return true;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(b[k] == a[0])) continue;
        std::size_t i = 1;
        while (i < n && a[i] == b[(k + i) % n]) ++i;
        if (i == n) return true;
    }
    return false;
}

// Chains that continue past a seam with no neighbour to continue them go on straight.
Vec2 StraightOn(Vec2 end, Vec2 before) { return end + (end - before); }

// A block on its own: every edge on a shared side counts as inside the soil.
class NoNeighbours final : public IChainNeighbours {
public:
    std::span<const SideSoil::Span> SoilAcross(int) const override { return SideSoil::Everywhere(); }
    std::optional<Vec2> PointBefore(Vec2, int) const override { return std::nullopt; }
    std::optional<Vec2> PointAfter(Vec2, int) const override { return std::nullopt; }
};

} // namespace

DestructibleBlock::DestructibleBlock(const DestructibleBlock& other)
    : engine::Component(other), _grassPool(other._grassPool), _pool(other._pool), _width(other._width),
      _height(other._height), _depth(other._depth), _chainsNode(other._chainsNode) {}

void DestructibleBlock::OnCreate() {
    _mesh = std::make_shared<engine::Mesh>("Block");
    _mesh->MarkDynamic();
    if (auto* display = GetComponent<engine::MeshDisplay>()) display->mesh = _mesh;
}

void DestructibleBlock::Init(float width, float height, float depth) {
    // The front face's texture coordinates and the walls depend on these.
    if (width != _width || height != _height || depth != _depth) _built = false;
    _width = width;
    _height = height;
    _depth = depth;
}

void DestructibleBlock::UpdateGeometry(const ClipperLib::Paths& inPolygons,
                                       const SimplificationUtility::Bounds& bounds) {
    const NoNeighbours none;
    if (RebuildOutlines(inPolygons, bounds)) RebuildGeometry(none, true, 0);
    UpdateColliders(none);
}

bool DestructibleBlock::RebuildOutlines(const ClipperLib::Paths& inPolygons,
                                        const SimplificationUtility::Bounds& bounds) {
    return SimplifyOutlines(inPolygons, bounds);
}

bool DestructibleBlock::RebuildGeometry(const IChainNeighbours& neighbours, bool outlinesChanged,
                                        int newSoilSides) {
    // The usual case beside a clip, decided without going over the outlines: the block has no bare
    // face, and the new soil across still covers all of its own soil along those sides.
    if (!outlinesChanged && _bare.empty() && !HasBareSoil(neighbours, newSoilSides)) return false;
    SplitIntoChains(neighbours);
    // A neighbour's new soil changes this block only where it lays bare (or covers) an edge of it.
    if (!outlinesChanged && _newBare == _bare) return false;
    _bare.assign(_newBare.begin(), _newBare.end());
    BuildMesh();
    MatchChains(neighbours);
    return true;
}

bool DestructibleBlock::HasBareSoil(const IChainNeighbours& neighbours, int sides) const {
    // A bare stretch of one edge lies within a bare stretch of the merged soil along the side, at
    // least as long: none here means none on any edge.
    for (int side = 1; side <= 8; side <<= 1) {
        if ((sides & side) == 0) continue;
        for (const SideSoil::Span& own : _sideSoil.Along(side)) {
            SideSoil::Bare(neighbours.SoilAcross(side), own.from, own.to, bareSpans);
            if (!bareSpans.empty()) return true;
        }
    }
    return false;
}

void DestructibleBlock::SplitIntoChains(const IChainNeighbours& neighbours) {
    // Split as the simplification splits an outline into chains, but with the neighbours' soil
    // known: an edge on a shared side is left out only where that soil lies against it.
    _edgesList.Clear();
    outlineChainEnds.clear();
    _newBare.clear();
    for (const ClipperLib::Path& outline : _polygons) {
        AppendOutlineChains(outline, neighbours);
        outlineChainEnds.push_back(_edgesList.Count());
    }
}

void DestructibleBlock::AppendOutlineChains(const ClipperLib::Path& outline, const IChainNeighbours& neighbours) {
    // As the simplification splits an outline: runs of consecutive real edges, starting from the
    // first point, the closing edge last. An edge on a shared side ends the run, except where it
    // is a bare face; with none, the chains are exactly the simplification's.
    const std::size_t m = outline.size();
    _edgesList.Append(VectorExtensions::ToVector2(outline[0]));
    int maskA = SimplificationUtility::MaskOf(outline[0], _bounds);
    for (std::size_t j = 1; j <= m; ++j) {
        const ClipperLib::IntPoint& a = outline[j - 1];
        const ClipperLib::IntPoint& b = outline[j % m];
        const int maskB = SimplificationUtility::MaskOf(b, _bounds);
        const int shared = maskA & maskB;
        maskA = maskB;
        if (shared == 0) {
            _edgesList.Append(VectorExtensions::ToVector2(b));
        } else if ((shared & (shared - 1)) != 0) { // a repeated corner point: nothing to build
            _edgesList.EndChain();
            _edgesList.Append(VectorExtensions::ToVector2(b));
        } else {
            AppendSeamEdge(a, b, shared, neighbours);
        }
    }
    _edgesList.EndChain();
}

void DestructibleBlock::AppendSeamEdge(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int side,
                                       const IChainNeighbours& neighbours) {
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
            _edgesList.EndChain();
            _edgesList.Append(VectorExtensions::ToVector2(start));
        }
        _edgesList.Append(VectorExtensions::ToVector2(end));
        _newBare.push_back({start, end});
        cursor = end;
    }
    if (!(cursor == b)) {
        _edgesList.EndChain();
        _edgesList.Append(VectorExtensions::ToVector2(b));
    }
}

bool DestructibleBlock::SimplifyOutlines(const ClipperLib::Paths& inPolygons,
                                         const SimplificationUtility::Bounds& bounds) {
    // Chains come later (SplitIntoChains), once the neighbours' new soil is known.
    if (polygonScratch.size() < inPolygons.size()) polygonScratch.resize(inPolygons.size());
    polygonScratchCount = 0;
    for (const ClipperLib::Path& path : inPolygons) {
        if (!SimplificationUtility::SimplifyOutline(path, bounds, polygonScratch[polygonScratchCount])) continue;
        ++polygonScratchCount;
    }

    // The clipper starts an outline wherever it likes, so "unchanged" means the same points in the
    // same cyclic order.
    const bool sameBounds = bounds.LowerPoint == _bounds.LowerPoint && bounds.UpperPoint == _bounds.UpperPoint;
    bool same = KeepUnchanged && _built && sameBounds && polygonScratchCount == _polygons.size();
    for (std::size_t i = 0; same && i < polygonScratchCount; ++i) same = SameCycle(polygonScratch[i], _polygons[i]);
    if (same) return false;

    _polygons.resize(polygonScratchCount);
    for (std::size_t i = 0; i < polygonScratchCount; ++i) _polygons[i] = polygonScratch[i];
    _bounds = bounds;
    _sideSoil.Build(_polygons, _bounds);
    _built = true;
    return true;
}

void DestructibleBlock::EnsureBufferSizes(std::size_t vertexCount, std::size_t wallIndexCount) {
    // A block carved into many teeth can need more than the usual buffers: grow, never overrun.
    if (vertexCount > _vertices.size()) {
        const std::size_t size = std::max(vertexCount, _vertices.size() * 2);
        _vertices.resize(size);
        _normals.resize(size);
        _uvs.resize(size);
    }
    if (wallIndexCount > _edgeTriangles.size())
        _edgeTriangles.resize(std::max(wallIndexCount, _edgeTriangles.size() * 2));
}

void DestructibleBlock::BuildMesh() {
    std::size_t vertexCount = 0, wallIndexCount = 0;
    for (const ClipperLib::Path& outline : _polygons) vertexCount += outline.size();
    for (std::size_t c = 0; c < _edgesList.Count(); ++c) {
        const std::size_t edges = _edgesList[c].size() - 1;
        vertexCount += 4 * edges;
        wallIndexCount += 6 * edges;
    }
    EnsureBufferSizes(vertexCount, wallIndexCount);
    _triangles.clear();

    // Front face. Each outline is written in reverse (Clipper's outer outlines run counter-clockwise
    // with +y up, so they are written clockwise); the triangulator numbers corners in the outlines'
    // own order, which frontIndex maps to the written vertices.
    std::size_t v = 0;
    frontIndex.resize(vertexCount);
    for (const ClipperLib::Path& outline : _polygons) {
        const std::size_t n = outline.size();
        for (std::size_t m = 0; m < n; ++m) {
            const Vec3 p = VectorExtensions::ToVector3(outline[n - 1 - m]);
            _vertices[v + m] = p;
            _normals[v + m] = {0, 0, -1};
            _uvs[v + m] = {p.x / _width, p.y / _height};
            frontIndex[v + n - 1 - m] = static_cast<int>(v + m);
        }
        v += n;
    }
    Triangulate::Execute(_polygons, _triangles);
    for (int& index : _triangles) index = frontIndex[static_cast<std::size_t>(index)];

    std::size_t t = 0;
    WriteWalls(v, t);
    _triangles.insert(_triangles.end(), _edgeTriangles.begin(), _edgeTriangles.begin() + t);

    _mesh->Clear();
    _mesh->vertices.assign(_vertices.begin(), _vertices.begin() + v);
    _mesh->normals.assign(_normals.begin(), _normals.begin() + v);
    _mesh->uv.assign(_uvs.begin(), _uvs.begin() + v);
    _mesh->triangles.assign(_triangles.begin(), _triangles.end());
    _mesh->NotifyChanged();
}

void DestructibleBlock::WriteWalls(std::size_t& v, std::size_t& t) {
    // Wall texture coordinates tile the texture in squares of the soil depth: u runs along the
    // wall's length, v from the front face (0) to the back (1). u starts from the first point's
    // position along the wall, so a straight wall continues its pattern across a seam.
    const float tile = _depth > 0.0f ? _depth : 1.0f;
    for (std::size_t c = 0; c < _edgesList.Count(); ++c) {
        const std::span<const Vec2> chain = _edgesList[c];
        float u = Vec2::Dot(chain[0], (chain[1] - chain[0]).Normalized()) / tile;
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const Vec2 a = chain[i], b = chain[i + 1];
            const float length = (b - a).Magnitude();
            const Vec2 d = length > 0.00001f ? (b - a) / length : Vec2{};
            const float uNext = u + length / tile;
            _vertices[v] = {a.x, a.y, 0};
            _vertices[v + 1] = {a.x, a.y, _depth};
            _vertices[v + 2] = {b.x, b.y, 0};
            _vertices[v + 3] = {b.x, b.y, _depth};
            _uvs[v] = {u, 0};
            _uvs[v + 1] = {u, 1};
            _uvs[v + 2] = {uNext, 0};
            _uvs[v + 3] = {uNext, 1};
            // Away from the soil: to the right of the walking direction.
            const Vec3 normal{d.y, -d.x, 0};
            for (std::size_t k = 0; k < 4; ++k) _normals[v + k] = normal;
            const int base = static_cast<int>(v);
            const int quad[6] = {base, base + 2, base + 1, base + 2, base + 3, base + 1};
            std::copy(quad, quad + 6, _edgeTriangles.begin() + static_cast<std::ptrdiff_t>(t));
            v += 4;
            t += 6;
            u = uNext;
        }
    }
}

void DestructibleBlock::ThinChain(std::span<const Vec2> chain, std::vector<Vec2>& out) {
    // Keeps both ends (they meet the neighbours' chains) and drops inner points that crowd the
    // last kept one; an end that crowds its predecessor replaces it.
    out.clear();
    const float minSq = kMinColliderEdge * kMinColliderEdge;
    out.push_back(chain.front());
    for (std::size_t i = 1; i + 1 < chain.size(); ++i)
        if ((chain[i] - out.back()).SqrMagnitude() >= minSq) out.push_back(chain[i]);
    const Vec2 last = chain.back();
    while (out.size() > 1 && (last - out.back()).SqrMagnitude() < minSq) out.pop_back();
    if ((last - out.back()).SqrMagnitude() >= minSq) out.push_back(last);
}

int DestructibleBlock::SeamMask(Vec2 p) const {
    // Chain points are fixed-point points converted to floats; a seam point's coordinate is the
    // bound itself, so comparing with the bound converted the same way is exact.
    const Vec2 lower = VectorExtensions::ToVector2(_bounds.LowerPoint);
    const Vec2 upper = VectorExtensions::ToVector2(_bounds.UpperPoint);
    return (p.x == lower.x ? 1 : 0) | (p.x == upper.x ? 2 : 0) | (p.y == lower.y ? 4 : 0) | (p.y == upper.y ? 8 : 0);
}

void DestructibleBlock::AppendWithoutCoveredSeamEdges(const std::vector<Vec2>& thinned, EdgeChains& out,
                                                       const IChainNeighbours& neighbours) const {
    // Thinning can drop the only point of a sliver that leaves a shared side, joining two seam
    // points: such an edge lies on the side and must not collide where the neighbour's soil lies
    // against it, so the chain is split there.
    for (std::size_t i = 0; i < thinned.size(); ++i) {
        if (i > 0 && IsCoveredSeamEdge(thinned[i - 1], thinned[i], neighbours)) out.EndChain();
        out.Append(thinned[i]);
    }
    out.EndChain();
}

bool DestructibleBlock::IsCoveredSeamEdge(Vec2 a, Vec2 b, const IChainNeighbours& neighbours) const {
    const int shared = SeamMask(a) & SeamMask(b);
    if (shared == 0) return false;
    if ((shared & (shared - 1)) != 0) return true; // one corner point twice
    // Back to fixed point for the comparison with the neighbour's soil; the rounding is far below
    // the shortest bare stretch that counts.
    const std::int64_t from = SideSoil::Along(shared, VectorExtensions::ToIntPoint(a));
    const std::int64_t to = SideSoil::Along(shared, VectorExtensions::ToIntPoint(b));
    SideSoil::Bare(neighbours.SoilAcross(shared), std::min(from, to), std::max(from, to), bareSpans);
    return bareSpans.empty();
}

void DestructibleBlock::CollectColliderChains() {
    // The collider chains are the real runs of each outline, thinned. Unlike the wall chains, a run
    // that passes through the outline's first point is one chain (the wall list splits it there),
    // and a closed outline starts at its lowest point: the chains then depend only on the outline's
    // shape, not on where the clipper happened to start it, and never end inside a run.
    colliderChains.Clear();
    std::size_t begin = 0;
    for (std::size_t end : outlineChainEnds) {
        const std::size_t count = end - begin;
        const bool wraps = count >= 2 && _edgesList[end - 1].back() == _edgesList[begin].front();
        if (count == 1 && _edgesList[begin].front() == _edgesList[begin].back()) {
            AppendLoopFromLowest(_edgesList[begin], colliderChains);
        } else {
            for (std::size_t c = begin + (wraps ? 1 : 0); c < end; ++c) {
                const std::span<const Vec2> chain = _edgesList[c];
                for (Vec2 p : chain) colliderChains.Append(p);
                if (wraps && c + 1 == end) {
                    const std::span<const Vec2> first = _edgesList[begin];
                    for (std::size_t i = 1; i < first.size(); ++i) colliderChains.Append(first[i]);
                }
                colliderChains.EndChain();
            }
        }
        begin = end;
    }
}

void DestructibleBlock::AppendLoopFromLowest(std::span<const Vec2> loop, EdgeChains& out) {
    // loop.back() repeats loop.front(); the distinct points are loop[0 .. n).
    const std::size_t n = loop.size() - 1;
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (loop[i].y < loop[lowest].y || (loop[i].y == loop[lowest].y && loop[i].x < loop[lowest].x)) lowest = i;
    for (std::size_t i = 0; i <= n; ++i) out.Append(loop[(lowest + i) % n]);
    out.EndChain();
}

void DestructibleBlock::MatchChains(const IChainNeighbours& neighbours) {
    // New chains equal to old ones keep their collider and grass; the rest are released. Records
    // cycle through the shared spare list, so their point and grass lists keep their memory.
    CollectColliderChains();
    _oldChains.swap(_chains);
    _chains.clear();
    chainTaken.assign(_oldChains.size(), 0);
    thinnedChains.Clear();
    for (std::size_t c = 0; c < colliderChains.Count(); ++c) {
        ThinChain(colliderChains[c], thinnedScratch);
        AppendWithoutCoveredSeamEdges(thinnedScratch, thinnedChains, neighbours);
    }
    for (std::size_t c = 0; c < thinnedChains.Count(); ++c) {
        const std::span<const Vec2> thinned = thinnedChains[c];
        std::size_t match = KeepUnchanged ? 0 : _oldChains.size();
        while (match < _oldChains.size() &&
               (chainTaken[match] || !std::equal(thinned.begin(), thinned.end(), _oldChains[match].points.begin(),
                                                 _oldChains[match].points.end())))
            ++match;
        if (match < _oldChains.size()) {
            chainTaken[match] = 1;
            _chains.push_back(std::move(_oldChains[match]));
            continue;
        }
        if (_spareChains.empty()) _spareChains.emplace_back();
        _chains.push_back(std::move(_spareChains.back()));
        _spareChains.pop_back();
        Chain& fresh = _chains.back();
        fresh.points.assign(thinned.begin(), thinned.end());
        fresh.ghostPrev.reset();
        fresh.ghostNext.reset();
    }
    for (std::size_t i = 0; i < _oldChains.size(); ++i) {
        if (chainTaken[i]) continue;
        ReleaseChain(_oldChains[i]);
        _spareChains.push_back(std::move(_oldChains[i]));
    }
    _oldChains.clear();
}

void DestructibleBlock::ReleaseChain(Chain& chain) {
    if (chain.collider && _pool) {
        // Emptied first: a collider handed out again would otherwise enter the physics with its
        // old chain, only to be given the new one right after.
        chain.collider->SetPoints(nullptr, 0, std::nullopt, std::nullopt);
        _pool->Return(chain.collider);
    }
    if (_grassPool) _grassPool->Return(std::span<engine::SceneNode* const>(chain.bushes));
    chain.collider = nullptr;
    chain.bushes.clear();
}

void DestructibleBlock::UpdateColliders(const IChainNeighbours& neighbours) {
    for (Chain& chain : _chains) {
        const std::optional<Vec2> prev = chain.ghostPrev, next = chain.ghostNext;
        SetGhosts(chain, neighbours);
        if (chain.collider == nullptr) {
            BuildCollider(chain);
            SpawnGrass(chain.points, chain.bushes);
        } else if (chain.ghostPrev != prev || chain.ghostNext != next) {
            chain.collider->SetPoints(chain.points.data(), chain.points.size(), chain.ghostPrev, chain.ghostNext);
            _colliderEdgesSet += chain.points.size() - 1;
        }
    }
    RefreshLists();
}

void DestructibleBlock::SetGhosts(Chain& chain, const IChainNeighbours& neighbours) {
    const std::vector<Vec2>& p = chain.points;
    const std::size_t k = p.size();
    if (k > 2 && p.front() == p.back()) {
        // A closed outline: the chain continues into itself.
        chain.ghostPrev = p[k - 2];
        chain.ghostNext = p[1];
        return;
    }
    const int maskFirst = SeamMask(p.front());
    const int maskLast = SeamMask(p.back());
    chain.ghostPrev = neighbours.PointBefore(p.front(), maskFirst).value_or(StraightOn(p.front(), p[1]));
    chain.ghostNext = neighbours.PointAfter(p.back(), maskLast).value_or(StraightOn(p.back(), p[k - 2]));
}

void DestructibleBlock::BuildCollider(Chain& chain) {
    if (_pool == nullptr) return;
    chain.collider = _pool->Get();
    // The chain's points are in the terrain frame: the collider sits at the terrain's position.
    engine::SceneNode& node = chain.collider->Node();
    if (_chainsNode == nullptr) {
        node.SetPosition(Vec3(TerrainPosition()));
    } else if (node.Parent() != _chainsNode) {
        node.SetParent(_chainsNode);
        node.SetLocalPosition({0, 0, 0});
    }
    chain.collider->SetPoints(chain.points.data(), chain.points.size(), chain.ghostPrev, chain.ghostNext);
    _colliderEdgesSet += chain.points.size() - 1;
}

void DestructibleBlock::SpawnGrass(const std::vector<Vec2>& points, std::vector<engine::SceneNode*>& out) {
    if (_grassPool == nullptr) return;
    const Vec2 P = TerrainPosition();
    const std::size_t k = points.size();
    for (std::size_t i = 0; i + 1 < k; ++i) {
        out.push_back(AdoptGrass(_grassPool->Get(Vec3(points[i] + P), engine::Quat::Identity())));
        out.push_back(AdoptGrass(_grassPool->Get(Vec3((points[i] + points[i + 1]) / 2.0f + P))));
    }
    out.push_back(AdoptGrass(_grassPool->Get(Vec3(points[k - 1] + P), engine::Quat::Identity())));
}

engine::SceneNode* DestructibleBlock::AdoptGrass(engine::SceneNode* tuft) const {
    // Grass that carries a collider (to be found by the grass burst) joins the chains' one static
    // body instead of getting a body of its own; its world pose stays where the pool put it.
    if (_chainsNode && tuft->Parent() != _chainsNode) tuft->SetParent(_chainsNode, true);
    return tuft;
}

void DestructibleBlock::RefreshLists() {
    _colliders.clear();
    _bushes.clear();
    for (const Chain& chain : _chains) {
        if (chain.collider) _colliders.push_back(chain.collider);
        _bushes.insert(_bushes.end(), chain.bushes.begin(), chain.bushes.end());
    }
}

Vec2 DestructibleBlock::TerrainPosition() const {
    const engine::SceneNode* parent = Node().Parent();
    return parent ? parent->Position().XY() : Vec2{};
}

std::optional<Vec2> DestructibleBlock::PointBeforeChainEnd(Vec2 p) const {
    for (const Chain& chain : _chains)
        if (chain.points.back() == p && chain.points.front() != p) return chain.points[chain.points.size() - 2];
    return std::nullopt;
}

std::optional<Vec2> DestructibleBlock::PointAfterChainStart(Vec2 p) const {
    for (const Chain& chain : _chains)
        if (chain.points.front() == p && chain.points.back() != p) return chain.points[1];
    return std::nullopt;
}
