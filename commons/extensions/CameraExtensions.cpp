/*
 * Finds where a screen pixel lands on a plane by following the camera's ray for the distance the
 * plane reports.
 */
#include "commons/extensions/CameraExtensions.h"

namespace Thornvale::Commons::Extensions {

bool CameraExtensions::ScreenToPlanePoint(const engine::Camera& camera, engine::Vec3 pixelPos,
                                          const engine::Plane& plane, engine::Vec3& result) {
    const engine::Ray ray = camera.ScreenPointToRay(pixelPos);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) {
        result = engine::Vec3::Zero();
        return false;
    }
    // Here enter is measured in lengths of ray.direction.
    result = ray.origin + ray.direction * enter;
    return true;
}

} // namespace Thornvale::Commons::Extensions
