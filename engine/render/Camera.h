#pragma once
// A perspective camera looking along its node's forward axis (+z when not turned).
// Screen pixels have their origin at the bottom-left, +y up; viewport coordinates run from (0, 0)
// at the bottom-left to (1, 1) at the top-right; the z of a viewport or screen point is the
// distance along the view direction.
#include "engine/core/Ref.h"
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

class ScreenElement;
struct ScreenSize;

// How the camera fits the field to a screen of any shape. The framed part of the screen is what
// the interface leaves to the game: below the covering bar (or the top inset, whichever reaches
// lower) and above the bottom inset. The camera keeps `width` units across the whole screen's
// width and at least `minHeight` units over the framed part's height, both measured `depth`
// ahead of the lens, and puts its optical axis on the framed part's centre, so the point it looks
// at is the middle of what the player can see. On a portrait phone the width binds (the column
// fills the screen side to side); on a landscape screen the height does (the column is as large
// as the field ahead allows). A width of zero leaves the camera on its plain `fieldOfView`.
struct CameraFraming {
    float width = 0.0f;
    float minHeight = 0.0f;
    float depth = 1.0f;
    // The interface bar along the screen's top that the game must not frame under; none: only the
    // top inset counts.
    Ref<ScreenElement> cover;
};

// The projection for one screen: half the view's extent per unit of depth, and where the optical
// axis crosses the screen (viewport coordinates).
struct Lens {
    float tanHalfX = 1.0f;
    float tanHalfY = 1.0f;
    float centreY = 0.5f;
};

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    RenderKind DrawnAs() const override { return RenderKind::Camera; }
    float fieldOfView = 60.0f; // vertical, degrees; used when `framing` has no width
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;
    Rgba background{0.55f, 0.78f, 0.95f, 1.0f};
    CameraFraming framing;

    bool IsMain() const { return isMain; }
    // Pixel size of what the camera renders: the scene's screen.
    Vec2 PixelSize() const;
    float Aspect() const;
    // The projection on `screen`; every mapping below, and the renderer, go through it, so a touch
    // lands where the picture shows it.
    Lens LensFor(const ScreenSize& screen) const;
    Lens CurrentLens() const;
    // Units of field over the framed part of the current screen, `framing.depth` ahead (needs a
    // `framing` width).
    float FramedHeight() const;

    Ray ScreenPointToRay(Vec3 pixel) const;
    Ray ViewportPointToRay(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 pixel) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 pixel) const;

private:
    // The pixel rows, from the screen's bottom, between which the field is framed.
    void FramedRows(const ScreenSize& screen, float& bottom, float& top) const;
};

} // namespace engine
