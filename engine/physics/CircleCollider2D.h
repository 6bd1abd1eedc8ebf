#pragma once
// A circle collider centred on the node (moved by `offset`); the radius grows with the node's
// larger scale axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

private:
    void BuildShapes(FixtureBuilder& builder) const override;
};

} // namespace engine
