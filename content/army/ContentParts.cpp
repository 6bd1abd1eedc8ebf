/*
 * Adds ready-configured components to nodes the caller already has. The returned pointers are for
 * further wiring only: the node keeps ownership, so they are valid no longer than it is.
 */
#include "content/army/ContentParts.h"

#include <utility>

#include "engine/physics/BoxCollider2D.h"

using engine::SceneNode;

engine::ParticleEffect* ContentParts::AddBurst(SceneNode& node, const BurstData& burst) {
    auto* effect = node.AddComponent<engine::ParticleEffect>();
    effect->burstCount = burst.burstCount;
    effect->speed = burst.speed;
    effect->size = burst.size;
    effect->lifetime = burst.lifetime;
    // Emission time equals particle life, so one value in the data sets both.
    effect->duration = burst.lifetime;
    // Only the vertical part comes from the data; y points up, so a negative value makes particles
    // fall.
    effect->gravity = {0, burst.gravity, 0};
    return effect;
}

engine::SpriteDisplay* ContentParts::AddSprite(SceneNode& node, engine::Vec2 size, engine::Rgba color,
                                               std::shared_ptr<engine::Texture> picture) {
    auto* sprite = node.AddComponent<engine::SpriteDisplay>();
    sprite->size = size;
    sprite->color = color;
    sprite->sprite = std::move(picture);
    return sprite;
}

SceneNode* ContentParts::AddStaticBox(SceneNode& parent, const char* name, engine::Vec3 localPosition,
                                      engine::Vec2 size) {
    SceneNode* node = parent.CreateChild(name);
    node->SetLocalPosition(localPosition);
    node->AddComponent<engine::BoxCollider2D>()->size = size;
    // The child is returned so that callers can hang a picture on it or fetch its collider, as the
    // zone's walls and barrier do.
    return node;
}
