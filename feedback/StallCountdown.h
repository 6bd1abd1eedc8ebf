#pragma once
// Warns that a beaten army is about to lose: while its stall watch counts down (ArmyStallWatch),
// the camera shows every soldier left (ArmyFollow::ShowWholeArmy) and a label over the highest of
// them shows the whole seconds left. The label's node is moved over the army and hidden
// otherwise.
//
// Anything that wants to follow the countdown (a sound, a vibration) listens to OnCountdown, or
// reads SecondsShown.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}
class ArmyFollow;
class ArmyStallWatch;
class GuyPool;

class StallCountdown : public engine::Component {
    ENGINE_COMPONENT(StallCountdown)
public:
    // --- designer values ---
    const ArmyStallWatch* _watch = nullptr; // the play state's (or the advert level's)
    GuyPool* _army = nullptr;
    engine::Ref<ArmyFollow> _follow;
    engine::Ref<engine::TextLabel> _label;
    float _aboveArmy = 1.0f; // units between the highest soldier and the label

    // Raised when the number shown changes: the seconds left as the countdown starts and at every
    // whole second after, then 0 when it stops (the player dug, the army moved, or it lost).
    engine::Event<int> OnCountdown;

    // The whole seconds shown over the army; 0 while no countdown runs.
    int SecondsShown() const { return _shown; }

protected:
    void OnLateFrame() override;

private:
    void Show(int seconds);

    int _shown = 0;
};
