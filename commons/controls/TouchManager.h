#pragma once
// Follows the first finger on the screen and turns it into four events and four pixel positions.
// The finger is followed by its id; fingers that go down while it is followed are ignored. A touch
// counts only when it begins inside the input area (the camera's view minus four margins, in
// viewport units); a followed touch that moves out of the area is ended with its last position
// inside -- and stays followed unless that end was a swipe, so it raises OnTouchUp again every
// frame it moves outside and resumes moving when it comes back (see TouchEnded).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/FollowedFinger.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Controls {

class TouchManager : public engine::Component {
    ENGINE_COMPONENT(TouchManager)
public:
    engine::Event<> OnTouchDown;  // a valid touch began
    engine::Event<> OnTouchUp;    // a valid touch ended or left the input area
    engine::Event<> OnTouchMoved; // a valid touch moved inside the input area
    engine::Event<> OnTouch;      // a finger is down and moving or resting, valid or not (every frame)

    // --- designer values ---
    engine::Ref<engine::Camera> _mainCamera; // if missing, the scene's main camera at start-up
    // Input boundaries: bands excluded at each side, viewport units 0..1.
    float _topMargin = 0.0f;
    float _bottomMargin = 0.0f;
    float _rightMargin = 0.0f;
    float _leftMargin = 0.0f;
    // Swipe settings: a touch that ends within _maxSwipeTime seconds, at least
    // _minSwipeViewportLength (viewport units) from where it began, is a swipe and is dropped.
    float _minSwipeViewportLength = 0.0f;
    float _maxSwipeTime = 0.0f;
    bool _drawDebugShapes = false; // red outline of the input area in the debug view

    engine::Vec2 FirstPixelPosition() const { return _firstPixelPosition; }
    engine::Vec2 CurrentPixelPosition() const { return _currentPixelPosition; }
    engine::Vec2 PreviousPixelPos() const { return _previousPixelPos; }
    engine::Vec2 DeltaPixelPosition() const { return _deltaPixelPosition; }
    engine::Camera* Camera() const { return _mainCamera.Get(); }

    // Designer edits: keeps the top and right bands from crossing the bottom and left ones.
    void ValidateMargins();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void TouchBegan(engine::Vec2 position);
    void TouchMoved(engine::Vec2 position);
    void TouchEnded(engine::Vec2 position);
    bool IsInside(engine::Vec2 pixel) const;
    engine::Vec2 ToViewport(engine::Vec2 pixel) const;
    void DrawInputArea() const;

    engine::Vec2 _firstPixelPosition{};
    engine::Vec2 _currentPixelPosition{};
    engine::Vec2 _previousPixelPos{};
    engine::Vec2 _deltaPixelPosition{};
    float _firstTouchTime = 0.0f;
    bool _touchIsValid = false;
    float _minSwipeLengthSquared = 0.0f;
    engine::FollowedFinger _finger; // followed by its id, valid or not
};

} // namespace Thornvale::Commons::Controls
