#pragma once
// A line of text at its node. Under a ScreenElement (on the node or an ancestor) it is screen
// text: the node's world x and y are pixels from the bottom-left, and `fontSize` is in pixels.
// Elsewhere it stands in the world, facing the camera, one font pixel being 0.01 world units.
// Either way the node's scale multiplies the size, and `align` tells which point of the text's
// box sits at the node's position.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/TextAlign.h"
#include "engine/scene/Component.h"

namespace engine {

class TextLabel : public Component {
    ENGINE_COMPONENT(TextLabel)
public:
    RenderKind DrawnAs() const override { return RenderKind::Label; }
    static constexpr float kWorldUnitsPerFontPixel = 0.01f;

    std::string text; // UTF-8
    float fontSize = 48;
    Rgba color = Rgba::White();
    TextAlign align = TextAlign::MiddleCenter;
    // A rim of this colour round every letter (alpha 0: none), so the text reads on any ground.
    Rgba outline{0, 0, 0, 0};
    // World text only: where the camera would put it under a top bar of the interface (or above
    // the screen), it is drawn just below the bar instead, so it stays readable as the view moves.
    bool staysInView = false;
    // ... by at most this many world units, so that it is never drawn over what lies below it (a
    // zone's count over its enemies): beyond that it goes up under the bar with the rest.
    float heldDownAtMost = 1.0e30f;
};

} // namespace engine
