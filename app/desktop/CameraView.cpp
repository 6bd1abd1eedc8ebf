#include "app/desktop/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

CameraView::CameraView(engine::Vec3 position, engine::Quat rotation, const engine::Lens& lens, float nearClip,
                       int width, int height)
    : _position(position), _inverseRotation(engine::Quat::Inverse(rotation.Normalized())),
      // A near plane at or behind the eye would divide by zero or mirror what is behind.
      _nearClip(std::max(nearClip, 1e-4f)), _width(static_cast<float>(std::max(width, 1))),
      _height(static_cast<float>(std::max(height, 1))) {
    // A lens of no extent would divide by zero.
    _tanHalfX = std::max(lens.tanHalfX, 1e-4f);
    _tanHalfY = std::max(lens.tanHalfY, 1e-4f);
    _centreY = lens.centreY;
}

CameraView CameraView::Of(const engine::Camera& camera, int width, int height) {
    const engine::SceneNode& node = camera.Node();
    engine::ScreenSize target{width, height, {}};
    if (const engine::Scene* scene = camera.GetScene()) target.safe = scene->Screen().safe;
    return CameraView(node.Position(), node.Rotation(), camera.LensFor(target), camera.nearClip, width, height);
}

engine::Vec3 CameraView::ToView(engine::Vec3 world) const { return _inverseRotation * (world - _position); }
