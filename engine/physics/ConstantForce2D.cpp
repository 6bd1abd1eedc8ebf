/*
 * Stores a steering force and registers the component with the scene's physics world while
 * enabled; SetForce() only changes the stored value.
 */
#include "engine/physics/ConstantForce2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace engine {

void ConstantForce2D::SetForce(Vec2 force) {
    if (!force.IsFinite()) {
        Log::Warning("ConstantForce2D: refused a force that is not a number", this);
        return;
    }
    _force = force;
}

void ConstantForce2D::OnEnable() {
    GetScene()->Physics().AddConstantForce(*this);
}

void ConstantForce2D::OnDisable() {
    // Skips removal when the world does not hold this component.
    if (_live.inWorld)
        GetScene()->Physics().RemoveConstantForce(*this);
}

} // namespace engine
