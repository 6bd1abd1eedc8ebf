#pragma once
// A rectangle of the screen-space user interface (a window, a panel, a button's face). The node's
// world x and y are pixels from the bottom-left of the screen; `pivot` says which point of the
// rectangle sits there ((0.5, 0.5): its centre). The node's scale multiplies `size`, so a window
// can pop in. Elements are drawn in the order they entered the scene, later ones on top.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

struct PixelRect {
    Vec2 min; // bottom-left
    Vec2 max; // top-right
    // Edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class ScreenElement final : public Component {
    ENGINE_COMPONENT(ScreenElement)
public:
    RenderKind DrawnAs() const override { return RenderKind::Element; }
    Vec2 size{100, 100}; // pixels, before the node's scale
    Vec2 pivot{0.5f, 0.5f};
    Rgba color = Rgba::White();     // multiplies the image; alpha 0 makes an invisible hit area
    std::shared_ptr<Texture> image; // none: plain colour
    // A bar along the screen's top edge: world labels that keep in view are drawn below it, never
    // under it.
    bool topBar = false;

    // Where the element covers the screen now.
    PixelRect Rect() const;
};

} // namespace engine
