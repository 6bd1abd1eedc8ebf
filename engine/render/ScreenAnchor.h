#pragma once
// Where an interface element sits on screens of any shape: a point of the screen's safe area (the
// part a phone leaves free of notch and home bar), plus an offset in reference pixels that grows
// with the interface's scale. A bar can also reach out to the screen's edges behind the insets,
// so its background covers the notch while its contents stay in the safe area. CanvasScaler
// places every anchor under its canvas.
#include "engine/math/Vec2.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Component.h"

namespace engine {

struct ScreenSize;

class ScreenAnchor final : public Component {
    ENGINE_COMPONENT(ScreenAnchor)
public:
    Vec2 anchor{0.5f, 0.5f}; // (0, 0): the safe area's bottom-left corner, (1, 1): its top-right
    Vec2 offset{0, 0};       // reference pixels from the anchor, times the interface's scale
    // The node's ScreenElement spans the screen's whole width, insets included.
    bool spanWidth = false;
    // The node's ScreenElement grows upward to the screen's top edge, over the top inset.
    bool reachTop = false;

    // Puts the node (and, when asked, sizes its ScreenElement) for `screen` at interface `scale`.
    void Place(const ScreenSize& screen, float scale);

    // The part of the screen left free by its insets, in pixels from the bottom-left. No inset
    // takes more than a quarter of its side, so a mistaken one still leaves room for the game.
    static PixelRect SafeArea(const ScreenSize& screen);

private:
    bool _measured = false;
    Vec2 _baseSize{};
    Vec2 _basePivot{};
};

} // namespace engine
