#pragma once
// A perspective camera looking along its node's forward axis (+z when not turned).
// Screen pixels have their origin at the bottom-left, +y up; viewport coordinates run from (0, 0)
// at the bottom-left to (1, 1) at the top-right; the z of a viewport or screen point is the
// distance along the view direction.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
};

// The plane of points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal{0, 0, -1};
    float distance = 0.0f;
    // Distance along the ray to the plane; false when parallel or behind the ray's origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;
    Rgba background{0.55f, 0.78f, 0.95f, 1.0f};

    bool IsMain() const { return isMain; }
    // Pixel size of what the camera renders: the scene's screen.
    Vec2 PixelSize() const;
    float Aspect() const;

    Ray ScreenPointToRay(Vec3 pixel) const;
    Ray ViewportPointToRay(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 pixel) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 pixel) const;
};

} // namespace engine
