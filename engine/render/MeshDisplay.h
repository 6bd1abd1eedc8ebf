#pragma once
// Shows a mesh at its node's pose. `sharedMesh` is the asset many nodes may show; `mesh`, when
// set, is this display's own copy and wins. Template copies share both pointers, so code that
// changes a display's mesh gives that display its own first (OwnMesh, or a new Mesh).
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshDisplay final : public Component {
    ENGINE_COMPONENT(MeshDisplay)
public:
    RenderKind DrawnAs() const override { return RenderKind::Mesh; }
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Mesh> mesh;
    Rgba color = Rgba::White();
    std::shared_ptr<Texture> texture; // none: plain colour

    Mesh* ActiveMesh() const { return mesh ? mesh.get() : sharedMesh.get(); }
    // This display's own mesh, made on first use as a copy of the shared one (or empty).
    Mesh& OwnMesh();
};

} // namespace engine
