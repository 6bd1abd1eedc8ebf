#pragma once
// Moves an on-screen hand from a start mark to an end mark over and over, showing the player the
// drag gesture. The marks are read every frame, so moving them moves the gesture.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneNode;
}

class TutorialHand : public engine::Component {
    ENGINE_COMPONENT(TutorialHand)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _hand;
    engine::Ref<engine::SceneNode> _startPos;
    engine::Ref<engine::SceneNode> _endPos;
    float _speedSeconds = 1.0f; // one stroke
    // The hint goes away by itself once the player touches the game (the interface keeps presses
    // on its buttons to itself): the first stroke shows the gesture was understood.
    bool _closeOnFirstTouch = false;

    // Dismisses the hint (a control of the user interface); the next level shows it again.
    void Close();

protected:
    // Shown again: the hand starts where the gesture is now, not where it was left.
    void OnEnable() override;
    void OnFrame() override;

private:
    void PlaceHand();
    bool TouchBegan() const;
};
