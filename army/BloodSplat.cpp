/*
 * Tints the sprite, turns it about z by up to 180 degrees, and colours each burst before playing
 * it, so its particles start in that colour.
 */
#include "army/BloodSplat.h"

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneNode.h"

void BloodSplat::Splat(engine::Rgba color) {
    _bloodSprite->color = color;
    Node().SetRotation(engine::Quat::Euler(0.0f, 0.0f, engine::Random::Range(0.0f, 180.0f)));
    for (const auto& effect : _bloodFX) {
        if (!effect)
            continue;
        effect->SetStartColor(color);
        effect->Play();
    }
}
