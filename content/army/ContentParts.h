#pragma once
// The small parts the army's and the zone's templates are put together from: a burst of
// particles from its designer values, a sprite, a box that stops soldiers; and the one way a
// component takes the designer's numbers the content files hold for it.
#include <memory>

#include "content/GameData.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneNode.h"

class ContentParts {
public:
    // Gives `component` its tuning as loaded, whole (T::Tuning is the part of its designer values
    // the content files set; the rest are links the builder makes).
    template <class T> static void Tune(T& component, const typename T::Tuning& tuning) {
        static_cast<typename T::Tuning&>(component) = tuning;
    }
    // A burst on `node` that plays for its particles' lifetime.
    static engine::ParticleEffect* AddBurst(engine::SceneNode& node, const BurstData& burst);
    static engine::SpriteDisplay* AddSprite(engine::SceneNode& node, engine::Vec2 size, engine::Rgba color,
                                            std::shared_ptr<engine::Texture> picture = nullptr);
    // A child `name` at `localPosition` with a box collider of `size` (on its ancestor's body).
    static engine::SceneNode* AddStaticBox(engine::SceneNode& parent, const char* name,
                                           engine::Vec3 localPosition, engine::Vec2 size);
};
