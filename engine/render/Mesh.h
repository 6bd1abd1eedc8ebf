#pragma once
// Geometry shared by the renderer and the code that builds it: vertex, normal, texture-coordinate
// and triangle arrays. Triangles index `vertices` three at a time; front faces wind clockwise as
// seen by a camera looking at them (the engine's camera is left-handed: +x right, +y up, +z ahead).
//
// Whoever edits the arrays calls NotifyChanged() afterwards, so the renderer knows to upload them
// again. Meshes are shared assets (std::shared_ptr<Mesh>); Copy() makes an independent one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);
    // A copied mesh is a new mesh: same contents, a version of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals; // empty, or one per vertex
    std::vector<Vec2> uv;      // empty, or one per vertex
    std::vector<int> triangles;

    // An independent copy: same arrays, name and dynamic flag, its own version history.
    static std::shared_ptr<Mesh> Copy(const Mesh& source);

    // Tells the renderer that this mesh is rebuilt often, so it keeps it in a buffer made for
    // frequent updates instead of re-creating one each time.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    // Empties every array. Capacity is kept, so refilling up to the old sizes allocates nothing.
    void Clear();
    // Call after changing the arrays: gives the mesh a new version.
    void NotifyChanged();
    // Changes whenever the mesh does. Versions come from one process-wide counter, so no two
    // meshes (not even one that reuses a freed one's address) ever show the same version.
    std::uint64_t Version() const { return _version; }

    // True when the arrays fit together: whole triangles with indices in range, and normals and
    // uv either empty or one per vertex. The renderer skips meshes that are not.
    bool IsWellFormed() const;
    // Smallest box around the vertices; false (and zeros) when there are none.
    bool Bounds(Vec3& min, Vec3& max) const;

private:
    std::uint64_t _version;
    bool _dynamic = false;
};

} // namespace engine
