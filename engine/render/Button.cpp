#include "engine/render/Button.h"

#include <vector>

#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    OnClick.Raise();
}

bool Button::Accepts(Vec2 pixel) const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const ScreenElement* element = GetComponent<ScreenElement>();
    return element != nullptr && element->IsActiveAndEnabled() && element->Rect().Contains(pixel);
}

bool Button::PressAt(Scene& scene, Vec2 pixel) {
    std::vector<Button*> buttons;
    scene.FindComponents(buttons);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->Accepts(pixel)) {
            (*it)->Click();
            return true;
        }
    }
    return false;
}

} // namespace engine
