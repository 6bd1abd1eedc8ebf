/*
 * Tracks a button's pressed state, raises its events and finds the button under a pixel. For a
 * finger's tap, SetPressed(true) and SetPressed(false) raise the shared press and release events,
 * and Click follows to raise OnClick.
 */
#include "engine/render/Button.h"

#include <vector>

#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return;
    // Without a preceding finger release, as with PressAt, the click raises the pair itself; after
    // one, they have already been heard.
    if (!_releasedByFinger) {
        OnAnyPressed.Raise();
        OnAnyReleased.Raise();
    }
    _releasedByFinger = false;
    OnClick.Raise();
}

void Button::SetPressed(bool pressed) {
    // Repeating the current state raises nothing, so this can be called every frame.
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _releasedByFinger = !pressed;
    if (pressed)
        OnAnyPressed.Raise();
    else
        OnAnyReleased.Raise();
}

bool Button::Accepts(Vec2 pixel) const {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    const ScreenElement* element = GetComponent<ScreenElement>();
    return element != nullptr && element->IsActiveAndEnabled() && element->Rect().Contains(pixel);
}

Button* Button::TopAt(Scene& scene, Vec2 pixel) {
    std::vector<Button*> buttons;
    scene.FindComponents(buttons);
    const SceneNode* modal = scene.Modal();
    // Walks backwards so that the button found last, the one on top, gets the first chance.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (modal != nullptr && !(*it)->Node().IsDescendantOf(modal))
            continue;
        if ((*it)->Accepts(pixel))
            return *it;
    }
    return nullptr;
}

bool Button::PressAt(Scene& scene, Vec2 pixel) {
    Button* button = TopAt(scene, pixel);
    if (button)
        button->Click();
    return button != nullptr;
}

} // namespace engine
