/*
 * Maps between world, viewport and pixel positions through one Lens computed from the screen and
 * the framing. FramedRows finds the rows left to the game, LensFor turns them into a projection,
 * and the mappings both ways use that same lens, so they undo each other for points ahead of the
 * camera. Pixel versions only convert to or from viewport coordinates and delegate the rest.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

namespace engine {

// Solves Dot(normal, origin + t * direction) + distance = 0 for t. With the default plane, a ray
// from (0, 0, -10) along +z has denom -1 and num -10, so `enter` is 10. For a plane behind the
// origin, `enter` is still set, to a negative value, and the result is false.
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

void Camera::FramedRows(const ScreenSize& screen, float& bottom, float& top) const {
    const float height = static_cast<float>(std::max(screen.height, 1));
    const PixelRect safe = ScreenAnchor::SafeArea(screen);
    bottom = safe.min.y;
    top = safe.max.y;
    // Rows count upward, so the cover's min.y is its lower edge, the highest row still free.
    if (const ScreenElement* cover = framing.cover.Get())
        top = std::min(top, cover->Rect().min.y);
    // A cover that reaches far down (a mistaken size, a bar mid-animation) still leaves the game
    // half of the screen to frame.
    top = std::clamp(top, bottom + height * 0.5f, height);
}

float Camera::FramedHeight() const {
    const ScreenSize screen = GetScene() ? GetScene()->Screen() : ScreenSize{};
    float bottom = 0.0f, top = 0.0f;
    FramedRows(screen, bottom, top);
    const float width = static_cast<float>(std::max(screen.width, 1));
    // The same scale as in LensFor, multiplied by the framed rows: either the width decides and
    // the height follows from it, or `minHeight` does.
    return std::max(framing.width / width * (top - bottom), framing.minHeight);
}

Lens Camera::LensFor(const ScreenSize& screen) const {
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    Lens lens;
    if (framing.width <= 0.0f) {
        lens.tanHalfY = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        lens.tanHalfX = lens.tanHalfY * width / height;
        return lens;
    }
    float bottom = 0.0f, top = 0.0f;
    FramedRows(screen, bottom, top);
    // The larger scale wins, so both minimums hold. For a width of 10 on 1000 pixels (0.01) and a
    // minHeight of 16 over 800 framed rows (0.02), 0.02 is used and the screen shows 20 units
    // across.
    const float unitsPerPixel = std::max(framing.width / width, framing.minHeight / (top - bottom));
    const float depth = std::max(framing.depth, 1e-4f);
    lens.tanHalfX = unitsPerPixel * width * 0.5f / depth;
    lens.tanHalfY = unitsPerPixel * height * 0.5f / depth;
    // With rows 0 to 1600 framed on a screen 2000 high, the axis crosses at 0.4 instead of the
    // middle.
    lens.centreY = (bottom + top) * 0.5f / height;
    return lens;
}

Lens Camera::CurrentLens() const {
    return LensFor(GetScene() ? GetScene()->Screen() : ScreenSize{});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 pixel) const {
    Vec2 p = PixelSize();
    return {pixel.x / p.x, pixel.y / p.y, pixel.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 p = PixelSize();
    return {viewport.x * p.x, viewport.y * p.y, viewport.z};
}

// Camera space on the plane at distance 1 through a viewport point, and back.
namespace {
// Vertical offsets are measured from `centreY`, so a viewport point at that height looks straight
// along the axis. WorldToViewportPoint must stay the exact inverse.
Vec3 ViewportToLocal(const Lens& lens, Vec3 viewport) {
    return {(viewport.x * 2.0f - 1.0f) * lens.tanHalfX, (viewport.y - lens.centreY) * 2.0f * lens.tanHalfY,
            1.0f};
}
} // namespace

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 local = ViewportToLocal(CurrentLens(), viewport);
    Quat rot = Node().Rotation();
    Vec3 dir = (rot * local).Normalized();
    // Starts the ray on the near plane, not on a sphere around the camera: dividing by the cosine
    // to the forward axis lengthens slanted rays. At a cosine of 0.5, a nearClip of 0.3 becomes
    // 0.6 along the ray.
    Vec3 origin = Node().Position() + dir * (nearClip / Vec3::Dot(dir, rot * Vec3{0, 0, 1}));
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vec3 pixel) const {
    return ViewportPointToRay(ScreenToViewportPoint(pixel));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Lens lens = CurrentLens();
    Vec3 local = Quat::Inverse(Node().Rotation()) * (world - Node().Position());
    // A point level with the camera has no projection, so the axis position stands in for a
    // division by zero. Points behind come back mirrored with a negative z, which callers must
    // check.
    if (std::fabs(local.z) < 1e-7f)
        return {0.5f, lens.centreY, local.z};
    const float x = local.x / (local.z * lens.tanHalfX);
    const float y = local.y / (local.z * lens.tanHalfY);
    return {x * 0.5f + 0.5f, lens.centreY + y * 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // The local point lies at depth 1, so multiplying by z puts it at that depth along the view
    // axis, not at that distance from the camera.
    const Vec3 local = ViewportToLocal(CurrentLens(), viewport) * viewport.z;
    return Node().Position() + Node().Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 pixel) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(pixel));
}

} // namespace engine
