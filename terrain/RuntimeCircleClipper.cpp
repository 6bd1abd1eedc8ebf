#include "terrain/RuntimeCircleClipper.h"

#include <algorithm>
#include <cmath>

#include "commons/extensions/CameraExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "terrain/ClipPolygonBuilder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/TouchUtility.h"
#include "terrain/VectorExtensions.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

RuntimeCircleClipper::TouchLineOverlapCheck::TouchLineOverlapCheck(Vec2 p1, Vec2 p2) {
    const Vec2 d = p2 - p1;
    const float len = d.Magnitude();
    a = -d.y / len;
    b = d.x / len;
    c = -(b * p1.y + a * p1.x);
    angle = std::atan2(-a, b) * 57.29578f;
}

void RuntimeCircleClipper::OnCreate() {
    _mainCamera = GetScene()->MainCamera();
    _radius = diameter * 0.5f;
}

void RuntimeCircleClipper::OnFrame() {
    const engine::Input& input = GetScene()->GetInput();
    if (TouchUtility::TouchCount(input) == 0) return;
    const engine::Touch touch = TouchUtility::GetTouch(input, 0);
    _currentTouchPhase = touch.phase;
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return;
    // The camera may enter the scene after the tool.
    if (!_mainCamera) _mainCamera = GetScene()->MainCamera();
    if (!_mainCamera || !terrain) return;

    Vec3 world;
    Thornvale::Commons::Extensions::CameraExtensions::ScreenToPlanePoint(
        *_mainCamera, {touch.position.x, touch.position.y, 0}, _inputProjectionPlane, world);
    const Vec2 point = world.XY() - terrain->GetPosition();
    if (!VectorExtensions::IsInRange(world.XY()) || !VectorExtensions::IsInRange(point)) {
        engine::Log::Warning(kRefusedTouchWarning, this);
        return;
    }
    _currentTouchPoint = point;

    if (touch.phase == TouchPhase::Began) {
        BuildCircle();
    } else {
        if ((_currentTouchPoint - _previousTouchPoint).SqrMagnitude() <= touchMoveDistance * touchMoveDistance) return;
        BuildCapsule();
    }
    OnGrassCutted.Raise(world);
    terrain->ExecuteClip(*this);
    _previousTouchPoint = _currentTouchPoint;
}

ClipBounds RuntimeCircleClipper::GetBounds() {
    if (!_verticesUsable) return ClipBounds::Invalid();
    const float r = _radius;
    const Vec2 cur = _currentTouchPoint, prev = _previousTouchPoint;
    switch (_currentTouchPhase) {
    case TouchPhase::Moved:
        return {{std::min(cur.x, prev.x) - r, std::min(cur.y, prev.y) - r},
                {std::max(cur.x, prev.x) + r, std::max(cur.y, prev.y) + r}};
    case TouchPhase::Began:
        return {{cur.x - r, cur.y - r}, {cur.x + r, cur.y + r}};
    default:
        return {};
    }
}

void RuntimeCircleClipper::BuildCircle() {
    _verticesUsable = ClipPolygonBuilder::Circle(_currentTouchPoint, _radius, segmentCount, _vertices);
}

void RuntimeCircleClipper::BuildCapsule() {
    _touchLine = TouchLineOverlapCheck(_previousTouchPoint, _currentTouchPoint);
    _verticesUsable = ClipPolygonBuilder::Capsule(_previousTouchPoint, _currentTouchPoint, _radius, segmentCount,
                                                  _touchLine.angle, _vertices);
}
