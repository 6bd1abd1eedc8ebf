#pragma once
// A control the player presses. It sits on a node that also carries a ScreenElement, whose
// rectangle is where it can be pressed. A press works the way a phone's does: it starts when a
// finger comes down on the button, shows the button pressed while the finger stays over it, and
// clicks (raises OnClick once) only when the finger lifts over it; a finger that slides off and
// lifts elsewhere does nothing. engine::InterfaceFinger follows the finger and drives this.
#include "engine/core/Event.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Event<> OnClick;
    // Any button going down under a finger, and coming up again (for the press sounds). A click
    // without a finger on the button (a key, the automatic player) raises both.
    static inline Event<> OnAnyPressed;
    static inline Event<> OnAnyReleased;

    // Raises OnClick, unless the button is not interactable or not active and enabled.
    void Click();
    // True when the button can be clicked and the pixel is inside its node's ScreenElement.
    bool Accepts(Vec2 pixel) const;
    // A finger holds the button down and is over it: drawn pressed.
    bool Pressed() const { return _pressed && IsActiveAndEnabled(); }
    void SetPressed(bool pressed);

    // The button on top at `pixel` (the one that entered the scene last) that accepts it, or null.
    // While the scene has a modal window, only a button inside it.
    static Button* TopAt(Scene& scene, Vec2 pixel);
    // A whole tap at `pixel` (down and up on the spot): clicks the button on top there, if any.
    static bool PressAt(Scene& scene, Vec2 pixel);

private:
    bool _pressed = false;
    bool _releasedByFinger = false; // a finger let go of it since the last click
};

} // namespace engine
