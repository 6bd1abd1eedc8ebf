#include "terrain/BlockMesh.h"

#include <algorithm>

#include "terrain/Triangulate.h"
#include "terrain/VectorExtensions.h"

using engine::Vec2;
using engine::Vec3;

std::vector<Vec3> BlockMesh::_vertices(1000);
std::vector<Vec3> BlockMesh::_normals(1000);
std::vector<Vec2> BlockMesh::_uvs(1000);
std::vector<int> BlockMesh::_triangles;
std::vector<int> BlockMesh::_edgeTriangles(6000);
std::vector<int> BlockMesh::_frontIndex;

void BlockMesh::EnsureBufferSizes(std::size_t vertexCount, std::size_t wallIndexCount) {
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

void BlockMesh::Build(const ClipperLib::Paths& outlines, const EdgeChains& walls, float width, float height,
                      float depth, engine::Mesh& mesh) {
    // The triangles first: they may need corners the outlines lack (where an outline crosses itself).
    _triangles.clear();
    Triangulate::Execute(outlines, _triangles);
    std::size_t vertexCount = Triangulate::AddedCorners().size(), wallIndexCount = 0;
    for (const ClipperLib::Path& outline : outlines)
        vertexCount += outline.size();
    for (std::size_t c = 0; c < walls.Count(); ++c) {
        const std::size_t edges = walls[c].size() - 1;
        vertexCount += 4 * edges;
        wallIndexCount += 6 * edges;
    }
    EnsureBufferSizes(vertexCount, wallIndexCount);

    std::size_t v = WriteFrontFace(outlines, width, height);
    std::size_t t = 0;
    WriteWalls(walls, depth, v, t);
    _triangles.insert(_triangles.end(), _edgeTriangles.begin(),
                      _edgeTriangles.begin() + static_cast<std::ptrdiff_t>(t));

    mesh.Clear();
    mesh.vertices.assign(_vertices.begin(), _vertices.begin() + static_cast<std::ptrdiff_t>(v));
    mesh.normals.assign(_normals.begin(), _normals.begin() + static_cast<std::ptrdiff_t>(v));
    mesh.uv.assign(_uvs.begin(), _uvs.begin() + static_cast<std::ptrdiff_t>(v));
    mesh.triangles.assign(_triangles.begin(), _triangles.end());
    mesh.NotifyChanged();
}

std::size_t BlockMesh::WriteFrontFace(const ClipperLib::Paths& outlines, float width, float height) {
    // Each outline is written in reverse (Clipper's outer outlines run counter-clockwise with +y
    // up, so they are written clockwise); the triangulator numbers corners in the outlines' own
    // order, which _frontIndex maps to the written vertices.
    std::size_t v = 0;
    _frontIndex.clear();
    auto write = [&](const ClipperLib::IntPoint& corner, std::size_t at) {
        const Vec3 p = VectorExtensions::ToVector3(corner);
        _vertices[at] = p;
        _normals[at] = {0, 0, -1};
        _uvs[at] = {p.x / width, p.y / height};
    };
    for (const ClipperLib::Path& outline : outlines) {
        const std::size_t n = outline.size();
        for (std::size_t m = 0; m < n; ++m) {
            write(outline[n - 1 - m], v + m);
            _frontIndex.push_back(static_cast<int>(v + n - 1 - m));
        }
        v += n;
    }
    for (const ClipperLib::IntPoint& corner : Triangulate::AddedCorners()) {
        write(corner, v);
        _frontIndex.push_back(static_cast<int>(v++));
    }
    for (int& index : _triangles)
        index = _frontIndex[static_cast<std::size_t>(index)];
    return v;
}

void BlockMesh::WriteWalls(const EdgeChains& walls, float depth, std::size_t& v, std::size_t& t) {
    // Wall texture coordinates tile the texture in squares of the soil depth: u runs along the
    // wall's length, v from the front face (0) to the back (1). u starts from the first point's
    // position along the wall, so a straight wall continues its pattern across a seam.
    const float tile = depth > 0.0f ? depth : 1.0f;
    for (std::size_t c = 0; c < walls.Count(); ++c) {
        const std::span<const Vec2> chain = walls[c];
        float u = Vec2::Dot(chain[0], (chain[1] - chain[0]).Normalized()) / tile;
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const Vec2 a = chain[i], b = chain[i + 1];
            const float length = (b - a).Magnitude();
            const Vec2 d = length > 0.00001f ? (b - a) / length : Vec2{};
            const float uNext = u + length / tile;
            _vertices[v] = {a.x, a.y, 0};
            _vertices[v + 1] = {a.x, a.y, depth};
            _vertices[v + 2] = {b.x, b.y, 0};
            _vertices[v + 3] = {b.x, b.y, depth};
            _uvs[v] = {u, 0};
            _uvs[v + 1] = {u, 1};
            _uvs[v + 2] = {uNext, 0};
            _uvs[v + 3] = {uNext, 1};
            // Away from the soil: to the right of the walking direction.
            const Vec3 normal{d.y, -d.x, 0};
            for (std::size_t k = 0; k < 4; ++k)
                _normals[v + k] = normal;
            const int base = static_cast<int>(v);
            const int quad[6] = {base, base + 2, base + 1, base + 2, base + 3, base + 1};
            std::copy(quad, quad + 6, _edgeTriangles.begin() + static_cast<std::ptrdiff_t>(t));
            v += 4;
            t += 6;
            u = uNext;
        }
    }
}
