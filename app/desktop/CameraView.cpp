#include "app/desktop/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneNode.h"

CameraView::CameraView(engine::Vec3 position, engine::Quat rotation, float verticalFovDegrees, float nearClip,
                       int width, int height)
    : _position(position), _inverseRotation(engine::Quat::Inverse(rotation.Normalized())),
      // A near plane at or behind the eye would divide by zero or mirror what is behind.
      _nearClip(std::max(nearClip, 1e-4f)), _width(static_cast<float>(std::max(width, 1))),
      _height(static_cast<float>(std::max(height, 1))) {
    const float fov = std::clamp(verticalFovDegrees, 1.0f, 179.0f);
    _tanHalfY = std::tan(fov * 0.5f * engine::kDeg2Rad);
    _tanHalfX = _tanHalfY * _width / _height;
}

CameraView CameraView::Of(const engine::Camera& camera, int width, int height) {
    const engine::SceneNode& node = camera.Node();
    return CameraView(node.Position(), node.Rotation(), camera.fieldOfView, camera.nearClip, width, height);
}

engine::Vec3 CameraView::ToView(engine::Vec3 world) const { return _inverseRotation * (world - _position); }
