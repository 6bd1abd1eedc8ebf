/*
 * Builds three unit shapes and hands out shared pointers to them by name. A lookup first reduces
 * the name to a lower-case key, then compares it with the known shapes. The builders fill
 * vertices, normals, texture coordinates and triangles in step, so each vertex has one of each.
 */
#include "engine/render/MeshLibrary.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr Vec3 kFacingCamera{0, 0, -1};

// Lower-case last segment of a path-like name.
std::string Key(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    // Without a slash the whole name is the key; a trailing slash leaves an empty key, which
    // matches no shape.
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string key(name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char may hold.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Appends a unit quad centred on `normal` * 0.5, seen from outside with `up` as its up. The
// right axis is normal x up, which makes both triangles wind clockwise as seen from outside.
void AddCubeFace(Mesh& mesh, Vec3 normal, Vec3 up) {
    // For the normal (0, 0, -1) and up (0, 1, 0) this gives (1, 0, 0), so the first corner lies at
    // (-0.5, -0.5, -0.5).
    const Vec3 right = Vec3::Cross(normal, up);
    const Vec3 centre = normal * 0.5f;
    // Taken before the corners are added, so the second face starts at index 4. Faces share no
    // vertices, because each needs its own normal at the cube's edges.
    const int first = static_cast<int>(mesh.vertices.size());
    const Vec3 corners[4] = {centre + (-right - up) * 0.5f, centre + (-right + up) * 0.5f,
                             centre + (right + up) * 0.5f, centre + (right - up) * 0.5f};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
    }
    for (int index : {0, 1, 2, 0, 2, 3})
        mesh.triangles.push_back(first + index);
}

} // namespace

std::shared_ptr<Mesh> MeshLibrary::Get(std::string_view name) {
    // The first call builds all three, whatever name it asks for, and the static pointers keep
    // them alive afterwards.
    static const std::shared_ptr<Mesh> circle = BuildCircle();
    static const std::shared_ptr<Mesh> cube = BuildCube();
    static const std::shared_ptr<Mesh> square = BuildSquare();
    const std::string key = Key(name);
    if (key == "circle")
        return circle;
    if (key == "cube")
        return cube;
    if (key == "square")
        return square;
    Log::Warning("MeshLibrary: no primitive named \"" + std::string(name) + "\"");
    return nullptr;
}

std::shared_ptr<Mesh> MeshLibrary::BuildCircle() {
    auto mesh = std::make_shared<Mesh>("circle");
    mesh->vertices.push_back({0, 0, 0});
    mesh->normals.push_back(kFacingCamera);
    mesh->uv.push_back({0.5f, 0.5f});
    constexpr float kTwoPi = 6.28318530718f;
    for (int i = 0; i < kCircleSegments; ++i) {
        // With 48 segments each step is 7.5 degrees; i = 12 gives the rim point (0, 0.5) and
        // texture coordinate (0.5, 1).
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(kCircleSegments);
        const Vec2 rim{0.5f * std::cos(angle), 0.5f * std::sin(angle)};
        mesh->vertices.push_back(Vec3(rim));
        mesh->normals.push_back(kFacingCamera);
        mesh->uv.push_back(rim + Vec2{0.5f, 0.5f});
    }
    // The rim runs counter-clockwise as the camera sees it, so centre -> next -> this is clockwise.
    for (int i = 0; i < kCircleSegments; ++i) {
        const int current = 1 + i;
        // Vertex 0 is the centre, so the rim starts at 1. The remainder closes the disc: for i =
        // 47, current is 48 and next is 1.
        const int next = 1 + (i + 1) % kCircleSegments;
        mesh->triangles.insert(mesh->triangles.end(), {0, next, current});
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::BuildCube() {
    auto mesh = std::make_shared<Mesh>("cube");
    const Vec3 sideUp{0, 1, 0};
    // The top and bottom need another up axis, as theirs is parallel to (0, 1, 0) and the cross
    // product would be zero.
    const Vec3 capUp{0, 0, 1};
    AddCubeFace(*mesh, {0, 0, -1}, sideUp);
    AddCubeFace(*mesh, {0, 0, 1}, sideUp);
    AddCubeFace(*mesh, {-1, 0, 0}, sideUp);
    AddCubeFace(*mesh, {1, 0, 0}, sideUp);
    AddCubeFace(*mesh, {0, -1, 0}, capUp);
    AddCubeFace(*mesh, {0, 1, 0}, capUp);
    return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::BuildSquare() {
    auto mesh = std::make_shared<Mesh>("square");
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->normals.assign(4, kFacingCamera);
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace engine
