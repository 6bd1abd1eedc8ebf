#include "terrain/RuntimeCircleClipper.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    if (segmentCount > kMaxSegmentCount)
        engine::Log::Warning("RuntimeCircleClipper: segmentCount " + std::to_string(segmentCount) +
                                 " is above " + std::to_string(kMaxSegmentCount) + "; the tool uses " +
                                 std::to_string(kMaxSegmentCount) + " corners.",
                             this);
}

void RuntimeCircleClipper::OnEnable() {
    // A finger that is already down reaches the tool as a move; the point of the last clip is from
    // another stroke (or the terrain origin), so the next clip starts a new stroke. That finger
    // is the player's: the tool follows whichever finger it finds first, down already or not.
    _strokeRunning = false;
    _finger.AdoptNextTouch();
}

void RuntimeCircleClipper::OnFrame() {
    const engine::Input& input = GetScene()->GetInput();
    if (TouchUtility::TouchCount(input) == 0) {
        _strokeRunning = false;
        return;
    }
    // The first finger, followed by its id: when it lifts while a second one is down, the second
    // takes index 0, and reading it as the same finger would carve a tunnel between the two.
    engine::Touch touch;
    if (!_finger.Find(input, touch)) {
        _strokeRunning = false;
        return;
    }
    _currentTouchPhase = touch.phase;
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) {
        if (touch.phase != TouchPhase::Stationary)
            _strokeRunning = false;
        return;
    }
    // The camera may enter the scene after the tool.
    if (!_mainCamera)
        _mainCamera = GetScene()->MainCamera();
    if (!_mainCamera || !terrain)
        return;

    Vec3 world;
    if (!ProjectTouch(touch, world))
        return;
    _currentTouchPoint = world.XY() - terrain->GetPosition();

    if (touch.phase == TouchPhase::Began || !_strokeRunning) {
        _currentTouchPhase = TouchPhase::Began; // the bounds are the circle's
        BuildCircle();
    } else {
        if ((_currentTouchPoint - _previousTouchPoint).SqrMagnitude() <=
            touchMoveDistance * touchMoveDistance)
            return;
        BuildCapsule();
    }
    if (!_verticesUsable) {
        engine::Log::Warning(ClippableTerrain::kRefusedClipWarning, this);
        return;
    }
    // Fewer than three corners (a tool of fewer than three segments, at finger-down) carve
    // nothing: no event and no clip, but the stroke starts here.
    if (_vertices.size() >= 3) {
        OnGrassCutted.Raise(world);
        terrain->ExecuteClip(*this);
    }
    _previousTouchPoint = _currentTouchPoint;
    _strokeRunning = true;
}

bool RuntimeCircleClipper::ProjectTouch(const engine::Touch& touch, Vec3& world) {
    const bool hit = Thornvale::Commons::Extensions::CameraExtensions::ScreenToPlanePoint(
        *_mainCamera, {touch.position.x, touch.position.y, 0}, _inputProjectionPlane, world);
    // A ray that misses the plane gives the world origin, which lies inside the soil: refused.
    if (!hit || !VectorExtensions::IsInRange(world.XY()) ||
        !VectorExtensions::IsInRange(world.XY() - terrain->GetPosition())) {
        engine::Log::Warning(kRefusedTouchWarning, this);
        return false;
    }
    return true;
}

int RuntimeCircleClipper::UsedSegmentCount() const {
    return std::min(segmentCount, kMaxSegmentCount);
}

ClipBounds RuntimeCircleClipper::GetBounds() {
    if (!_verticesUsable)
        return ClipBounds::Invalid();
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
    _verticesUsable = ClipPolygonBuilder::Circle(_currentTouchPoint, _radius, UsedSegmentCount(), _vertices);
}

void RuntimeCircleClipper::BuildCapsule() {
    _touchLine = TouchLineOverlapCheck(_previousTouchPoint, _currentTouchPoint);
    _verticesUsable = ClipPolygonBuilder::Capsule(_previousTouchPoint, _currentTouchPoint, _radius,
                                                  UsedSegmentCount(), _touchLine.angle, _vertices);
}
