#pragma once
// Shows a hand image under the finger while it touches the screen, so that recordings of the
// advert mode show the gesture.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Controls {
class TouchManager;
}
namespace engine {
class SceneNode;
}

class AdHand : public engine::Component {
    ENGINE_COMPONENT(AdHand)
public:
    AdHand() = default;
    AdHand(const AdHand& other) : Component(other), _input(other._input), _hand(other._hand) {}
    ~AdHand() override { Unsubscribe(); }

    // --- designer values ---
    engine::Ref<Thornvale::Commons::Controls::TouchManager> _input;
    engine::Ref<engine::SceneNode> _hand; // a screen element: its world x, y are pixels

protected:
    void OnCreate() override;
    void OnDestroyed() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void ShowAtFinger();
    void Hide();
};
