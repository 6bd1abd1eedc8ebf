/*
 * Makes a display's own mesh the first time one is requested.
 */
#include "engine/render/MeshDisplay.h"

namespace engine {

Mesh& MeshDisplay::OwnMesh() {
    if (!mesh)
        mesh = sharedMesh ? Mesh::Copy(*sharedMesh) : std::make_shared<Mesh>();
    return *mesh;
}

} // namespace engine
