#pragma once
// A flat picture in the node's x-y plane, `size` world units wide and high before the node's
// scale, centred on the node. Without a sprite it is a plain rectangle of `color`.
//
// Draw order: world pictures are drawn far to near by the depth of their centre. `sortAt` sorts
// the sprite at another node's depth instead (a plank swung toward the camera still sorts at its
// hinge), and `sortNearer` moves it that many world units toward the camera in the order only
// (soldiers stay in front of the grass and bridges they walk over).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteDisplay final : public Component {
    ENGINE_COMPONENT(SpriteDisplay)
public:
    RenderKind DrawnAs() const override { return RenderKind::Sprite; }
    Rgba color = Rgba::White(); // multiplies the sprite's pixels
    Vec2 size{1, 1};
    std::shared_ptr<Texture> sprite;
    Ref<SceneNode> sortAt;
    float sortNearer = 0.0f;
    // 0 to 1: how much copies of this sprite differ from each other in size, turn and mirroring,
    // decided by where each stands (so a copy keeps its look, and the game's randomness is not
    // touched). Decorations that come by the hundred use it.
    float variety = 0.0f;
};

} // namespace engine
