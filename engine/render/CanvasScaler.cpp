/*
 * Works out one scale from the safe area and applies it to the canvas node, then to the anchors
 * below it. This happens at start and again in a late frame whenever the screen differs from the
 * last one applied.
 */
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <vector>

#include "engine/render/ScreenAnchor.h"

namespace engine {

float CanvasScaler::ScaleFor(const ScreenSize& screen) const {
    const PixelRect safe = ScreenAnchor::SafeArea(screen);
    const float width = safe.max.x - safe.min.x, height = safe.max.y - safe.min.y;
    const float shortSide = std::min(width, height), longSide = std::max(width, height);
    const float referenceShort = std::min(referenceSize.x, referenceSize.y);
    const float referenceLong = std::max(referenceSize.x, referenceSize.y);
    if (shortSide <= 0.0f || referenceShort <= 0.0f)
        return 1.0f;
    // The tighter side wins so nothing overflows: a 720 x 1280 reference on a 1080 x 2400 safe
    // area gives 1.5 and 1.875, so 1.5 is used.
    return std::min(shortSide / referenceShort, longSide / referenceLong);
}

void CanvasScaler::Apply(const ScreenSize& screen) {
    const float scale = ScaleFor(screen);
    Node().SetLocalScale({scale, scale, 1});
    Node().SetPosition({0, 0, 0});
    std::vector<ScreenAnchor*> anchors;
    Node().GetComponentsInChildren(anchors, true);
    // Parents before children: a child's anchor is placed after its parent has moved.
    for (ScreenAnchor* anchor : anchors)
        anchor->Place(screen, scale);
    _appliedFor = screen;
    _applied = true;
}

void CanvasScaler::OnStart() {
    if (GetScene())
        Apply(GetScene()->Screen());
}

void CanvasScaler::OnLateFrame() {
    if (!GetScene())
        return;
    const ScreenSize screen = GetScene()->Screen();
    // Only the screen is compared, so code that changes `referenceSize` must call Apply itself.
    if (!_applied || !(screen == _appliedFor))
        Apply(screen);
}

} // namespace engine
