#pragma once
// Shows a hand image under the finger while it touches the screen, so that recordings of the
// advert mode show the gesture.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Controls {
class TouchManager;
}
namespace engine {
class SceneNode;
}

// The designer values of AdHand, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind.
struct AdHandSettings {
    engine::Ref<Thornvale::Commons::Controls::TouchManager> _input;
    engine::Ref<engine::SceneNode> _hand; // a screen element: its world x, y are pixels

    bool operator==(const AdHandSettings&) const = default;
};

class AdHand : public engine::Component, public AdHandSettings {
    ENGINE_COMPONENT(AdHand)
public:
    AdHand() = default;
    AdHand(const AdHand& other) : Component(other), AdHandSettings(other) {}

    // --- designer values (AdHandSettings) ---
    using Settings = AdHandSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

protected:
    void OnCreate() override;
    void OnDestroyed() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void ShowAtFinger();
    void Hide();

    engine::Subscription _onTouchDown;
    engine::Subscription _onTouchMoved;
    engine::Subscription _onTouchUp;
};
