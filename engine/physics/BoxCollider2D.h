#pragma once
// A rectangle collider centred on the node (moved by `offset`), turned and scaled with the node.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};

private:
    void BuildShapes(FixtureBuilder& builder) const override;
};

} // namespace engine
