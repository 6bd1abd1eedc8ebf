#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float denom = Vec3::Dot(normal, ray.direction);
    const float num = -Vec3::Dot(normal, ray.origin) - distance;
    if (std::fabs(denom) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = num / denom;
    return enter > 0.0f;
}

Vec2 Camera::PixelSize() const {
    ScreenSize s = GetScene() ? GetScene()->Screen() : ScreenSize{};
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::Aspect() const {
    Vec2 p = PixelSize();
    return p.y > 0 ? p.x / p.y : 1.0f;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 pixel) const {
    Vec2 p = PixelSize();
    return {pixel.x / p.x, pixel.y / p.y, pixel.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 p = PixelSize();
    return {viewport.x * p.x, viewport.y * p.y, viewport.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Direction in camera space through the viewport point, on the plane at distance 1.
    Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    Quat rot = Node().Rotation();
    Vec3 dir = (rot * local).Normalized();
    Vec3 origin = Node().Position() + dir * (nearClip / Vec3::Dot(dir, rot * Vec3{0, 0, 1}));
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vec3 pixel) const { return ViewportPointToRay(ScreenToViewportPoint(pixel)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vec3 local = Quat::Inverse(Node().Rotation()) * (world - Node().Position());
    if (std::fabs(local.z) < 1e-7f) return {0.5f, 0.5f, local.z};
    const float x = local.x / (local.z * tanHalf * Aspect());
    const float y = local.y / (local.z * tanHalf);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const float depth = viewport.z;
    Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * depth, (viewport.y * 2.0f - 1.0f) * tanHalf * depth,
               depth};
    return Node().Position() + Node().Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 pixel) const { return ViewportToWorldPoint(ScreenToViewportPoint(pixel)); }

} // namespace engine
