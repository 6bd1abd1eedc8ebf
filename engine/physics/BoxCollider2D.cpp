/*
 * Describes the collider to the fixture builder as one box of `size`.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void BoxCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddBox({}, size);
}

} // namespace engine
