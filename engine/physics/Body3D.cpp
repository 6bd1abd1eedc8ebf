/*
 * Reads and writes the pose straight on the node, so the only state kept here is the velocity of
 * the last positional move. Rotations are normalized before they reach the node.
 */
#include "engine/physics/Body3D.h"

#include "engine/core/GameTime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace engine {

Vec3 Body3D::Position() const {
    return Node().Position();
}
Quat Body3D::Rotation() const {
    return Node().Rotation();
}

void Body3D::SetPosition(Vec3 worldPosition) {
    _velocity = Vec3::Zero();
    Node().SetPosition(worldPosition);
}

void Body3D::SetRotation(Quat worldRotation) {
    Node().SetRotation(worldRotation.Normalized());
}

void Body3D::MovePosition(Vec3 worldPosition) {
    const Scene* scene = GetScene();
    const float step = scene ? scene->Time().deltaTime : 0.0f;
    // Must be computed before the node moves, as it needs the old position: 0.5 units in a 0.02 s
    // step gives 25. Without a scene or a positive step it is zero.
    _velocity = step > 0.0f ? (worldPosition - Node().Position()) / step : Vec3::Zero();
    Node().SetPosition(worldPosition);
}

void Body3D::MoveRotation(Quat worldRotation) {
    Node().SetRotation(worldRotation.Normalized());
}

} // namespace engine
