/*
 * Turns each shape call into one draw of a shared mesh. The public methods pick a mesh from
 * Loaded, which fetches all three together the first time it runs, and hand it to Draw, which adds
 * the current debug colour.
 */
#include "commons/debug/DebugMeshDrawer.h"

#include "engine/render/DebugDraw.h"
#include "engine/render/MeshLibrary.h"

namespace Thornvale::Commons::DebugUtilities {

using engine::Quat;
using engine::Vec3;

std::string DebugMeshDrawer::ResourceName(const char* primitive) {
    std::string name = _resourcesPath;
    // Swaps out the three placeholder characters, so "Cube" gives "Meshes/Primitives/Cube". The
    // path must keep its {0}: without it find returns npos and replace throws std::out_of_range.
    name.replace(name.find("{0}"), 3, primitive);
    return name;
}

const DebugMeshDrawer::Meshes& DebugMeshDrawer::Loaded() {
    // Initialised once, so a mesh that came back null stays null for the whole run.
    static const Meshes meshes{engine::MeshLibrary::Get(ResourceName("Circle")),
                               engine::MeshLibrary::Get(ResourceName("Cube")),
                               engine::MeshLibrary::Get(ResourceName("Square"))};
    return meshes;
}

void DebugMeshDrawer::Draw(const std::shared_ptr<engine::Mesh>& mesh, Vec3 position, Quat rotation,
                           Vec3 scale) {
    if (!mesh)
        return; // the library has already warned about the name
    engine::DebugDraw::MeshAt(*mesh, position, rotation, scale, engine::DebugDraw::CurrentColor(), true);
}

void DebugMeshDrawer::DrawCircle(Vec3 position, Quat rotation, float radius) {
    Draw(Loaded()._circle, position, rotation, {2.0f * radius, 2.0f * radius, 1.0f});
}

void DebugMeshDrawer::DrawCube(Vec3 position, Quat rotation, Vec3 scale) {
    Draw(Loaded()._cube, position, rotation, scale);
}

void DebugMeshDrawer::DrawSquare(Vec3 position, Quat rotation, Vec3 scale) {
    Draw(Loaded()._square, position, rotation, scale);
}

} // namespace Thornvale::Commons::DebugUtilities
