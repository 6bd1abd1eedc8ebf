/*
 * Turns one finger's touch phases into events and pixel positions. OnFrame fetches the followed
 * touch and hands it to TouchBegan, TouchMoved or TouchEnded, which share _touchIsValid to decide
 * whether the touch counts. Positions are updated before the matching event is raised, so
 * listeners read current values. Area and swipe tests work in viewport units, through ToViewport.
 */
#include "commons/controls/TouchManager.h"

#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Scene.h"

namespace Thornvale::Commons::Controls {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

void TouchManager::OnStart() {
    if (!_mainCamera)
        _mainCamera = GetScene()->MainCamera();
    // Squared once here so that TouchEnded can compare without a square root. A length changed
    // after start-up therefore has no effect on swipes.
    _minSwipeLengthSquared = _minSwipeViewportLength * _minSwipeViewportLength;
}

void TouchManager::OnFrame() {
    if (_drawDebugShapes)
        DrawInputArea();

    // No mouse fallback: the front end reports the mouse as a touch.
    engine::Touch touch;
    if (!_finger.Find(GetScene()->GetInput(), touch))
        return;
    switch (touch.phase) {
    case TouchPhase::Began:
        TouchBegan(touch.position);
        break;
    case TouchPhase::Moved:
        TouchMoved(touch.position);
        break;
    case TouchPhase::Ended:
        TouchEnded(touch.position);
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
    // Tested apart from the switch and without looking at _touchIsValid, so a finger that began
    // outside the area raises this too. It comes after OnTouchMoved in the same frame.
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)
        OnTouch.Raise();
}

void TouchManager::TouchBegan(Vec2 position) {
    // Cleared before the area test, so a touch that begins outside cannot inherit validity from
    // the one before.
    _touchIsValid = false;
    if (!IsInside(position))
        return;
    _touchIsValid = true;
    _firstPixelPosition = position;
    _currentPixelPosition = position;
    _previousPixelPos = position;
    _firstTouchTime = Time().time;
    _deltaPixelPosition = {0, 0};
    OnTouchDown.Raise();
}

void TouchManager::TouchMoved(Vec2 position) {
    if (!_touchIsValid)
        return;
    if (!IsInside(position)) {
        TouchEnded(_currentPixelPosition); // the last position inside
        return;
    }
    _currentPixelPosition = position;
    // Must be computed before _previousPixelPos is overwritten, or it would be zero. Moves outside
    // the area do not reach this point, so after a return the delta spans from the last inside
    // position to the new one.
    _deltaPixelPosition = position - _previousPixelPos;
    _previousPixelPos = position;
    OnTouchMoved.Raise();
}

// Only a swipe stops the following here. A touch that ends any other way stays valid until the
// next touch begins, which is what lets a finger dragged out of the area come back in.
void TouchManager::TouchEnded(Vec2 position) {
    if (!_touchIsValid)
        return;
    _currentPixelPosition = position;
    OnTouchUp.Raise();
    // A slow touch is no swipe whatever its length. OnTouchUp has already been raised by now, so
    // listeners hear of swipes and other endings alike.
    if (Time().time - _firstTouchTime > _maxSwipeTime)
        return;
    // Measured in viewport units, so the result does not depend on resolution. With a minimum of
    // 0.2 (squared 0.04), going from x 0.1 to 0.4 at the same height gives 0.09, which is a swipe.
    const Vec2 travelled = ToViewport(_currentPixelPosition) - ToViewport(_firstPixelPosition);
    if (travelled.SqrMagnitude() >= _minSwipeLengthSquared)
        _touchIsValid = false;
}

bool TouchManager::IsInside(Vec2 pixel) const {
    const Vec2 v = ToViewport(pixel);
    // The comparisons are strict, so a point exactly on a margin's edge counts as inside.
    return !(v.y > 1.0f - _topMargin || v.y < _bottomMargin || v.x > 1.0f - _rightMargin ||
             v.x < _leftMargin);
}

// Without a camera the screen itself is the view, which is what a full-screen camera gives.
Vec2 TouchManager::ToViewport(Vec2 pixel) const {
    if (const engine::Camera* camera = _mainCamera.Get())
        return camera->ScreenToViewportPoint(Vec3{pixel}).XY();
    const engine::ScreenSize screen = GetScene()->Screen();
    return {pixel.x / static_cast<float>(screen.width), pixel.y / static_cast<float>(screen.height)};
}

void TouchManager::ValidateMargins() {
    // The bottom and left margins win. With bottom 0.7 and top 0.5 the upper edge, 0.5, lies below
    // the lower one, so top becomes 0.3 and the area shrinks to zero height.
    if (1.0f - _topMargin < _bottomMargin)
        _topMargin = 1.0f - _bottomMargin;
    if (1.0f - _rightMargin < _leftMargin)
        _rightMargin = 1.0f - _leftMargin;
}

void TouchManager::DrawInputArea() const {
    const engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr)
        return;
    // Corners are placed at the near clip distance, the closest depth the camera shows.
    const float depth = camera->nearClip;
    auto corner = [&](float x, float y) { return camera->ViewportToWorldPoint({x, y, depth}); };
    const float left = _leftMargin, right = 1.0f - _rightMargin;
    const float bottom = _bottomMargin, top = 1.0f - _topMargin;
    const Vec3 topLeft = corner(left, top), topRight = corner(right, top);
    const Vec3 bottomLeft = corner(left, bottom), bottomRight = corner(right, bottom);
    const engine::Rgba red{1, 0, 0, 1};
    engine::DebugDraw::Line(topLeft, topRight, red);
    engine::DebugDraw::Line(bottomLeft, bottomRight, red);
    engine::DebugDraw::Line(topLeft, bottomLeft, red);
    engine::DebugDraw::Line(topRight, bottomRight, red);
}

} // namespace Thornvale::Commons::Controls
