#pragma once
// Builds a block's mesh: the front face, the block's soil triangulated in the plane z = 0 facing
// the viewer (normal (0, 0, -1)), and a wall along every real edge reaching the soil depth into
// the screen, facing away from the soil.
//
// The vertices are written into working buffers shared by every block (rebuilds never overlap:
// main thread only), which start at 1000 vertices and 6000 wall indices and grow when a block
// needs more; the mesh receives the used part.
#include <cstddef>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"
#include "terrain/EdgeChains.h"

class BlockMesh {
public:
    // `outlines`: the soil, fixed point; `walls`: the chains of real edges, world units; width and
    // height of the whole terrain (front-face texture coordinates) and the soil depth.
    static void Build(const ClipperLib::Paths& outlines, const EdgeChains& walls, float width, float height,
                      float depth, engine::Mesh& mesh);

    // Capacity of the shared working buffers (they only grow).
    static std::size_t VertexCapacity() { return _vertices.size(); }
    static std::size_t WallIndexCapacity() { return _edgeTriangles.size(); }

private:
    static void EnsureBufferSizes(std::size_t vertexCount, std::size_t wallIndexCount);
    static std::size_t WriteFrontFace(const ClipperLib::Paths& outlines, float width, float height);
    static void WriteWalls(const EdgeChains& walls, float depth, std::size_t& v, std::size_t& t);

    static std::vector<engine::Vec3> _vertices;
    static std::vector<engine::Vec3> _normals;
    static std::vector<engine::Vec2> _uvs;
    static std::vector<int> _triangles;
    static std::vector<int> _edgeTriangles;
    static std::vector<int> _frontIndex; // front-face vertex of each outline corner, in outline order
};
