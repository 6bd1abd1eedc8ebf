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
    if (const engine::Scene* scene = camera.GetScene())
        target.safe = scene->Screen().safe;
    return CameraView(node.Position(), node.Rotation(), camera.LensFor(target), camera.nearClip, width,
                      height);
}

engine::Vec3 CameraView::ToView(engine::Vec3 world) const {
    return _inverseRotation * (world - _position);
}

bool CameraView::MaySee(engine::Vec3 c, float radius) const {
    if (c.z + radius < _nearClip)
        return false;
    // Each edge of the picture is a plane through the eye, x = slope * z (and so on); a ball is
    // beyond it when its centre is further out than its radius across the plane. A ball reaching
    // behind the eye is never left out, since those planes do not bound the view there.
    if (c.z - radius <= 0.0f)
        return true;
    auto within = [radius](float across, float z, float slope) {
        return across - slope * z <= radius * std::sqrt(1.0f + slope * slope);
    };
    const float up = 2.0f * (1.0f - _centreY) * _tanHalfY;
    const float down = 2.0f * _centreY * _tanHalfY;
    return within(c.x, c.z, _tanHalfX) && within(-c.x, c.z, _tanHalfX) && within(c.y, c.z, up) &&
           within(-c.y, c.z, down);
}
