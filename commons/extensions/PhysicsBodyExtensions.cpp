#include "commons/extensions/PhysicsBodyExtensions.h"

#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Extensions {

void PhysicsBodyExtensions::RotateAround(engine::Body3D& body, engine::Vec3 pivot, engine::Quat rotation) {
    body.SetPosition(rotation * (body.Position() - pivot) + pivot);
    // The body's pose is its node's, so turning the node turns the body; the y angle is then
    // taken out of the result.
    body.Node().SetRotation((body.Rotation() * rotation).Normalized());
    const engine::Vec3 euler = body.Rotation().EulerAngles();
    body.SetRotation(engine::Quat::Euler(euler.x, 0.0f, euler.z));
}

} // namespace Thornvale::Commons::Extensions
