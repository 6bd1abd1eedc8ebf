/*
 * Ties a collider's life in the physics world to its component being enabled, and answers
 * questions about its current place there.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace engine {

Body2D* Collider2D::AttachedBody() const {
    // While registered, the recorded body is the answer, even when null; the node search serves
    // only colliders outside the simulation.
    if (_live.world)
        return _live.body;
    return NodePtr() ? Node().GetComponentInParent<Body2D>() : nullptr;
}

bool Collider2D::InSimulation() const {
    if (!_live.world)
        return false;
    _live.world->Flush(); // a node moved or scaled by code counts from now on
    return !_live.fixtures.empty();
}

void Collider2D::OnEnable() {
    GetScene()->Physics().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_live.world)
        _live.world->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // Without a host body there are no fixtures to rebuild.
    if (_live.host)
        _live.world->RebuildCollider(*this);
}

} // namespace engine
