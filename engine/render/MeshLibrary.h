#pragma once
// Unit primitives for debug drawing, built in code on first use:
//   "circle": a disc of diameter 1 in its x-y plane, centred on the origin;
//   "cube":   a cube of edge 1 centred on the origin;
//   "square": a square of edge 1 in its x-y plane, centred on the origin.
// Flat faces look towards -z, at a camera that looks along +z. Names are matched without regard
// to case, and only the last part of a path counts ("Meshes/Primitives/Circle" is "circle").
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    static constexpr int kCircleSegments = 48;

    // The shared primitive, or null with a warning for an unknown name. Shared by every caller:
    // copy it (Mesh::Copy) before changing it.
    static std::shared_ptr<Mesh> Get(std::string_view name);

    static std::shared_ptr<Mesh> BuildCircle();
    static std::shared_ptr<Mesh> BuildCube();
    static std::shared_ptr<Mesh> BuildSquare();
};

} // namespace engine
