#include "feedback/ShakeableTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

void ShakeableTransform::InduceStress(float stress) {
    trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

void ShakeableTransform::OnCreate() {
    seed = engine::Random::Value();
}

void ShakeableTransform::OnFrame() {
    const float shake = std::pow(trauma, traumaExponent);
    const float t = Time().time * frequency;
    float n[6];
    for (int k = 0; k < 6; ++k)
        n[k] = 2.0f * engine::PerlinNoise(seed + static_cast<float>(k), t) - 1.0f;

    Node().SetLocalPosition(engine::Vec3{maximumTranslationShake.x * n[0], maximumTranslationShake.y * n[1],
                                         maximumTranslationShake.z * n[2]} *
                            shake);
    const engine::Vec3 angles = engine::Vec3{maximumAngularShake.x * n[3], maximumAngularShake.y * n[4],
                                             maximumAngularShake.z * n[5]} *
                                shake;
    Node().SetLocalRotation(engine::Quat::Euler(angles));
    trauma = std::clamp(trauma - recoverySpeed * Time().deltaTime, 0.0f, 1.0f);
}
