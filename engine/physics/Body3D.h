#pragma once
// A kinematic 3D body: a pose that code moves, for the few motion aids that drive a 3D object
// through a body rather than through its node. There is no 3D simulation behind it (no forces,
// no 3D collisions); the body's pose IS its node's world pose, so the two can never disagree,
// whoever moves the node.
//
// SetPosition / SetRotation teleport the body. MovePosition / MoveRotation are the kinematic
// moves meant for physics steps; they take effect at once and remember the move's velocity.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class Body3D : public Component {
    ENGINE_COMPONENT(Body3D)
public:
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    void MovePosition(Vec3 worldPosition);
    void MoveRotation(Quat worldRotation);
    // Displacement of the last MovePosition divided by the step it was made in (the fixed step
    // inside a physics step); zero after a teleport.
    Vec3 Velocity() const { return _velocity; }

private:
    Vec3 _velocity{};
};

} // namespace engine
