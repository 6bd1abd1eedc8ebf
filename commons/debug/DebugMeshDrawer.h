#pragma once
// Draws the unit circle, cube and square meshes as wire frames in the debug view, in the current
// debug drawing colour (engine::DebugDraw::SetColor). The meshes are the engine's primitives,
// loaded by name on first use.
#include <memory>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

namespace Thornvale::Commons::DebugUtilities {

class DebugMeshDrawer {
public:
    DebugMeshDrawer() = delete;

    // The circle mesh has a diameter of 1, so it is drawn at twice the radius (z scale 1).
    static void DrawCircle(engine::Vec3 position, engine::Quat rotation, float radius);
    static void DrawCube(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    static void DrawSquare(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);

private:
    struct Meshes {
        std::shared_ptr<engine::Mesh> _circle, _cube, _square;
    };
    static constexpr const char* _resourcesPath = "Meshes/Primitives/{0}";

    // Loaded on first use rather than at static initialisation, so the order in which static
    // objects of different files come to life does not matter.
    static const Meshes& Loaded();
    static std::string ResourceName(const char* primitive);
    static void Draw(const std::shared_ptr<engine::Mesh>& mesh, engine::Vec3 position, engine::Quat rotation,
                     engine::Vec3 scale);
};

} // namespace Thornvale::Commons::DebugUtilities
