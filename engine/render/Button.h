#pragma once
// A control the player presses. It sits on a node that also carries a ScreenElement, whose
// rectangle is where it can be pressed. The front end (or a scripted run) calls PressAt with the
// pixel of a press; the button on top there clicks, which raises OnClick once.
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

    // Raises OnClick, unless the button is not interactable or not active and enabled.
    void Click();
    // True when the button can be clicked and the pixel is inside its node's ScreenElement.
    bool Accepts(Vec2 pixel) const;
    // Clicks the button on top at `pixel` (the one that entered the scene last), if any.
    static bool PressAt(Scene& scene, Vec2 pixel);
};

} // namespace engine
