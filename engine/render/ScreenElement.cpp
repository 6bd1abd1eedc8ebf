#include "engine/render/ScreenElement.h"

#include <cmath>

#include "engine/scene/SceneNode.h"

namespace engine {

PixelRect ScreenElement::Rect() const {
    const Vec3 position = Node().Position();
    const Vec3 scale = Node().LossyScale();
    // A mirrored scale still covers the same area; the rectangle stays min-below-max.
    const Vec2 scaled{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    const Vec2 min{position.x - scaled.x * pivot.x, position.y - scaled.y * pivot.y};
    return {min, min + scaled};
}

} // namespace engine
