/*
 * Turns touch events into the place and visibility of a hand image: a press or a move shows it at
 * the current pixel, a release hides it.
 */
#include "level/AdHand.h"

#include "commons/controls/TouchManager.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Controls::TouchManager;

void AdHand::OnCreate() {
    if (TouchManager* input = _input.Get()) {
        _onTouchDown = input->OnTouchDown.Subscribe<&AdHand::ShowAtFinger>(this);
        _onTouchMoved = input->OnTouchMoved.Subscribe<&AdHand::ShowAtFinger>(this);
        _onTouchUp = input->OnTouchUp.Subscribe<&AdHand::Hide>(this);
    }
    // Runs even without a touch manager, so the hand starts out hidden either way.
    Hide();
}

// The touch manager may outlive the hand; it must not call a hand that is gone.
void AdHand::Unsubscribe() {
    _onTouchDown.End();
    _onTouchMoved.End();
    _onTouchUp.End();
}

void AdHand::ShowAtFinger() {
    engine::SceneNode* hand = _hand.Get();
    if (!hand)
        return;
    hand->SetActive(true);
    const engine::Vec2 pixel = _input->CurrentPixelPosition();
    // Only x and y follow the finger; the node keeps its own z.
    hand->SetPosition({pixel.x, pixel.y, hand->Position().z});
}

void AdHand::Hide() {
    if (engine::SceneNode* hand = _hand.Get())
        hand->SetActive(false);
}
