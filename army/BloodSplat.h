#pragma once
// The mark a dead guy leaves: a sprite in the faction's colour, turned by a random angle, with
// particle bursts of the same colour. It stays until its pool takes every splat back.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
class SpriteDisplay;
} // namespace engine

class BloodSplat : public engine::Component {
    ENGINE_COMPONENT(BloodSplat)
public:
    // --- designer values ---
    std::vector<engine::Ref<engine::ParticleEffect>> _bloodFX; // bursts played when placed
    engine::Ref<engine::SpriteDisplay> _bloodSprite;           // the splat's picture

    void Splat(engine::Rgba color);
};
