#pragma once
// A burst of grass where the finger cuts: listens to the carving tool and, when any collider on the
// physics layer "Grass" lies within _circleCastRadius of the cut, moves its node there and plays
// the particle effect on its node.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"

class RuntimeCircleClipper;

class GrassCuttedEffect : public engine::Component {
    ENGINE_COMPONENT(GrassCuttedEffect)
public:
    static constexpr const char* kGrassLayer = "Grass";

    // --- designer values ---
    engine::Ref<RuntimeCircleClipper> _grassCutter;
    float _circleCastRadius = 0.5f; // world units

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _onGrassCutted;
    void OnGrassCutted(engine::Vec3 worldPos);

    engine::ParticleEffect* _grass = nullptr;
    std::uint32_t _mask = 0;
};
