/*
 * Stores geometry arrays and stamps each change with a number drawn from one atomic counter.
 * Constructors, assignment and Clear take a new number themselves, while direct edits of the
 * public arrays rely on the caller. The shape check and the bounds only read the arrays.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {

namespace {
// The increment comes first, so numbering starts at 1.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
} // namespace

Mesh::Mesh() : _version(NextVersion()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), _version(NextVersion()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), uv(other.uv),
      triangles(other.triangles), _version(NextVersion()), _dynamic(other._dynamic) {}

Mesh& Mesh::operator=(const Mesh& other) {
    // Self-assignment changes nothing, so the version stays too.
    if (this == &other)
        return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    triangles = other.triangles;
    _dynamic = other._dynamic;
    // Takes a fresh number instead of the source's, since versions are not shared between meshes.
    NotifyChanged();
    return *this;
}

std::shared_ptr<Mesh> Mesh::Copy(const Mesh& source) {
    return std::make_shared<Mesh>(source);
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    NotifyChanged();
}

void Mesh::NotifyChanged() {
    _version = NextVersion();
}

bool Mesh::IsWellFormed() const {
    const std::size_t count = vertices.size();
    if (!normals.empty() && normals.size() != count)
        return false;
    if (!uv.empty() && uv.size() != count)
        return false;
    if (triangles.size() % 3 != 0)
        return false;
    return std::all_of(triangles.begin(), triangles.end(),
                       [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; });
}

bool Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
        min = max = Vec3{};
        return false;
    }
    // Starting from a real vertex, not zero, keeps the box tight: x values 2 to 5 give a minimum
    // of 2.
    min = max = vertices.front();
    for (const Vec3& v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
    return true;
}

} // namespace engine
