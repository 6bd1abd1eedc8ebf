#pragma once
// Where the scene's camera puts things on a render target: world points to camera space, camera
// space to target pixels (SDL's top-left origin). Built once per frame from the camera node's
// world pose, so a shaking camera simply draws from where its node is.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"

class CameraView {
public:
    CameraView() = default;
    CameraView(engine::Vec3 position, engine::Quat rotation, const engine::Lens& lens, float nearClip,
               int width, int height);
    // The camera's own lens for a target of this size (with the scene's insets), so the picture
    // and the camera's touch rays agree.
    static CameraView Of(const engine::Camera& camera, int width, int height);

    // World point to camera space: x right, y up, z the distance ahead of the camera.
    engine::Vec3 ToView(engine::Vec3 world) const;
    // Rotation from world directions into camera space (for normals and billboards).
    engine::Quat WorldToViewRotation() const { return _inverseRotation; }
    // Camera-space point (z above the near plane) to a pixel of the target, y down.
    float PixelX(engine::Vec3 view) const { return (view.x / (view.z * _tanHalfX) * 0.5f + 0.5f) * _width; }
    float PixelY(engine::Vec3 view) const {
        return (1.0f - _centreY - view.y / (view.z * _tanHalfY) * 0.5f) * _height;
    }
    float NearClip() const { return _nearClip; }
    // Whether a ball (its centre in camera space) may show on the target: false only when it lies
    // wholly behind the near plane or beyond one edge of the picture, so what it leaves out would
    // have drawn nothing.
    bool MaySee(engine::Vec3 viewCentre, float radius) const;
    int Width() const { return static_cast<int>(_width); }
    int Height() const { return static_cast<int>(_height); }

private:
    engine::Vec3 _position{};
    engine::Quat _inverseRotation{};
    float _tanHalfX = 1.0f, _tanHalfY = 1.0f;
    float _centreY = 0.5f; // the optical axis, from the target's bottom
    float _nearClip = 0.3f;
    float _width = 1.0f, _height = 1.0f;
};
