#pragma once
// A burst of grass where the finger cuts: listens to the carving tool and, when a grass tuft of
// the tool's terrain lies within _circleCastRadius (plus the tuft's own _grassRadius) of the cut,
// moves its node there and plays the particle effect on its node. The tufts are found through the
// blocks' own lists, so grass needs no collider of its own.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"

class ClippableTerrain;
class RuntimeCircleClipper;

// The designer's numbers of GrassCuttedEffect, as the content files give them.
struct GrassCuttedEffectTuning {
    float _circleCastRadius = 0.5f; // world units
    float _grassRadius = 0.1f;      // how far from its centre a tuft counts as grass, world units

    bool operator==(const GrassCuttedEffectTuning&) const = default;
};

class GrassCuttedEffect : public engine::Component, public GrassCuttedEffectTuning {
    ENGINE_COMPONENT(GrassCuttedEffect)
public:
    // --- designer values: GrassCuttedEffectTuning, and ---
    using Tuning = GrassCuttedEffectTuning; // what the content files give it, copied whole
    engine::Ref<RuntimeCircleClipper> _grassCutter;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onGrassCutted;
    void OnGrassCutted(engine::Vec3 worldPos);
    bool GrassNear(const ClippableTerrain& terrain, engine::Vec2 point) const;

    engine::ParticleEffect* _grass = nullptr;
};
