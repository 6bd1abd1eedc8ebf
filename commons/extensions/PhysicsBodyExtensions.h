#pragma once
// Helpers on top of the engine's kinematic 3D body.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Body3D.h"

namespace Thornvale::Commons::Extensions {

class PhysicsBodyExtensions {
public:
    PhysicsBodyExtensions() = delete;

    // Turns the body by `rotation` about `pivot`: its position swings round the pivot and its
    // rotation is multiplied by `rotation`, then loses its turn about the y axis (x and z kept),
    // so the body stays upright in heading.
    static void RotateAround(engine::Body3D& body, engine::Vec3 pivot, engine::Quat rotation);
};

} // namespace Thornvale::Commons::Extensions
