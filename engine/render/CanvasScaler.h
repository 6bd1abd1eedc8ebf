#pragma once
// Fits a screen-space interface, laid out on a reference screen, to the real screen: the canvas
// node is scaled so the reference's short side fits the safe area's short side and its long side
// the long side (whichever is tighter), and every ScreenAnchor under it, shown or hidden, is
// placed from the safe area's edges. It follows changes of the screen (a turned phone, a resized
// window, another inset) on its own, before the frame is drawn.
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    Vec2 referenceSize{720, 1280}; // portrait; a landscape screen is measured side for side

    // The interface's scale on `screen`.
    float ScaleFor(const ScreenSize& screen) const;
    // Scales the canvas and places its anchors for `screen`.
    void Apply(const ScreenSize& screen);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    ScreenSize _appliedFor{};
    bool _applied = false;
};

} // namespace engine
