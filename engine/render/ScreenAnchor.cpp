/*
 * Maps an anchor fraction into the inset screen area, adds the scaled offset and moves the node
 * there. If asked, it then stretches the node's element and shifts its pivot to match the new
 * size. Stretching starts from the size and pivot remembered at the first such call, so repeated
 * placement does not accumulate.
 */
#include "engine/render/ScreenAnchor.h"

#include <algorithm>

#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

namespace engine {

PixelRect ScreenAnchor::SafeArea(const ScreenSize& screen) {
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    auto inset = [](int pixels, float side) {
        // On a side of 1000 pixels an inset of 400 becomes 250, and a negative one becomes 0.
        return std::clamp(static_cast<float>(pixels), 0.0f, side * 0.25f);
    };
    return {{inset(screen.safe.left, width), inset(screen.safe.bottom, height)},
            {width - inset(screen.safe.right, width), height - inset(screen.safe.top, height)}};
}

void ScreenAnchor::Place(const ScreenSize& screen, float scale) {
    const PixelRect safe = SafeArea(screen);
    const Vec2 safeMin = safe.min;
    const Vec2 safeSize = safe.max - safe.min;
    const Vec2 at{safeMin.x + anchor.x * safeSize.x + offset.x * scale,
                  safeMin.y + anchor.y * safeSize.y + offset.y * scale};
    Node().SetPosition({at.x, at.y, Node().Position().z});

    ScreenElement* element = GetComponent<ScreenElement>();
    if (!element || (!spanWidth && !reachTop))
        return;
    if (!_measured) {
        _baseSize = element->size;
        _basePivot = element->pivot;
        _measured = true;
    }
    // Sizes are in the element's own pixels, before the canvas scale.
    Vec2 size = _baseSize;
    Vec2 pivot = _basePivot;
    if (spanWidth && scale > 0.0f) {
        size.x = static_cast<float>(screen.width) / scale;
        // Puts the left edge at pixel 0 when the node's scale equals `scale`: at x 300, scale 2
        // and width 1000, the size is 500 and the pivot 0.3.
        pivot.x = (at.x / scale) / size.x;
    }
    if (reachTop && scale > 0.0f) {
        const float top = at.y + (1.0f - _basePivot.y) * _baseSize.y * scale; // the element's own top
        const float extra = std::max(0.0f, (static_cast<float>(screen.height) - top) / scale);
        size.y = _baseSize.y + extra;
        pivot.y = _basePivot.y * _baseSize.y / size.y; // the bottom edge stays where it was
    }
    element->size = size;
    element->pivot = pivot;
}

} // namespace engine
