#pragma once
// A flat picture in the node's x-y plane, `size` world units wide and high before the node's
// scale, centred on the node. Without a sprite it is a plain rectangle of `color`.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteDisplay : public Component {
    ENGINE_COMPONENT(SpriteDisplay)
public:
    Rgba color = Rgba::White(); // multiplies the sprite's pixels
    Vec2 size{1, 1};
    std::shared_ptr<Texture> sprite;
};

} // namespace engine
