/*
 * A touch that begins on a button holds it, and later touches update its pressed state until the
 * finger ends or is cancelled.
 */
#include "engine/input/InterfaceFinger.h"

#include "engine/render/Button.h"

namespace engine {

bool InterfaceFinger::Follow(Scene& scene, const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        Release();
        Button* button = Button::TopAt(scene, touch.position);
        _held = button;
        // Kept apart from the reference, so the finger stays with the interface even if the button
        // is destroyed.
        _onInterface = button != nullptr;
    }
    if (!_onInterface)
        return false;
    Button* held = _held.Get();
    const bool over = held != nullptr && held->Accepts(touch.position);
    if (held)
        held->SetPressed(over);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        const bool click = over && touch.phase == TouchPhase::Ended;
        // Reset before the click, so whatever Click triggers finds no button held.
        Cancel();
        if (click)
            held->Click();
    }
    return true;
}

void InterfaceFinger::Cancel() {
    Release();
    _onInterface = false;
}

void InterfaceFinger::Release() {
    if (Button* held = _held.Get())
        held->SetPressed(false);
    _held = nullptr;
}

} // namespace engine
