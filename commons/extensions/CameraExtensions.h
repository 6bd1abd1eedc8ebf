#pragma once
// Helpers on top of the engine's camera.
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"

namespace Thornvale::Commons::Extensions {

class CameraExtensions {
public:
    CameraExtensions() = delete;

    // Casts the camera's ray through the pixel position onto the plane. True, with the meeting
    // point in `result`, when the ray meets the plane in front of its origin; false, with
    // `result` (0, 0, 0), when the ray is parallel to the plane or the plane lies behind.
    static bool ScreenToPlanePoint(const engine::Camera& camera, engine::Vec3 pixelPos,
                                   const engine::Plane& plane, engine::Vec3& result);
};

} // namespace Thornvale::Commons::Extensions
