#pragma once
// Follows the first finger (id 0) over the screen-space interface, frame by frame. A finger that
// comes down on a button holds it: the button shows pressed while the finger is over it and clicks
// when the finger lifts over it. Sliding off and lifting elsewhere, or a cancelled touch, does
// nothing. From the press to the lift the finger belongs to the interface, so a press on a button
// never carves the soil, wherever the finger wanders meanwhile.
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"

namespace engine {

class Scene;

class InterfaceFinger {
public:
    // Takes this frame's touch of the first finger; true when it belongs to the interface (the
    // game must not see it).
    bool Follow(Scene& scene, const Touch& touch);
    // The finger went away without a lift (no touch this frame, focus lost): nothing clicks.
    void Cancel();
    // The button held down, or null.
    Button* Held() const { return _held.Get(); }

private:
    void Release();

    Ref<Button> _held;
    bool _onInterface = false;
};

} // namespace engine
