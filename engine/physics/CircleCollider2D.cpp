/*
 * Describes the collider to the fixture builder as one circle of `radius`.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void CircleCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddCircle({}, radius);
}

} // namespace engine
