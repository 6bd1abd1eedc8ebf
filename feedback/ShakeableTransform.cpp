/*
 * Stress adds to the trauma, and each frame without a finger down turns that trauma into a pose
 * and then lets it decay. The pose is computed afresh from noise and never accumulated, so it
 * returns to rest as the trauma runs out.
 */
#include "feedback/ShakeableTransform.h"

#include <algorithm>
#include <cmath>

#include "commons/controls/TouchManager.h"
#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

void ShakeableTransform::InduceStress(float stress) {
    // Stresses add up but stop at 1: 0.8 plus 0.5 gives 1.
    trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

void ShakeableTransform::OnCreate() {
    seed = engine::Random::Value();
    if (Thornvale::Commons::Controls::TouchManager* input = _input.Get()) {
        _onFingerDown = input->OnTouchDown.Subscribe<&ShakeableTransform::FingerDown>(this);
        _onFingerUp = input->OnTouchUp.Subscribe<&ShakeableTransform::FingerUp>(this);
    }
}

void ShakeableTransform::OnDestroyed() {
    _onFingerDown.End();
    _onFingerUp.End();
}

void ShakeableTransform::OnFrame() {
    // Returning before the pose is written is what freezes it; only the decay goes on.
    if (_fingerDown) {
        Recover();
        return;
    }
    // An exponent above 1 softens small shakes: trauma 0.5 with exponent 2 gives 0.25.
    const float shake = std::pow(trauma, traumaExponent);
    const float t = Time().time * frequency;
    float n[6];
    // Noise from 0 to 1 is stretched to -1 to 1, so 0.75 becomes 0.5. Each axis samples at its own
    // seed offset, which keeps the six from moving alike.
    for (int k = 0; k < 6; ++k)
        n[k] = 2.0f * engine::PerlinNoise(seed + static_cast<float>(k), t) - 1.0f;

    Node().SetLocalPosition(engine::Vec3{maximumTranslationShake.x * n[0], maximumTranslationShake.y * n[1],
                                         maximumTranslationShake.z * n[2]} *
                            shake);
    const engine::Vec3 angles = engine::Vec3{maximumAngularShake.x * n[3], maximumAngularShake.y * n[4],
                                             maximumAngularShake.z * n[5]} *
                                shake;
    Node().SetLocalRotation(engine::Quat::Euler(angles));
    Recover();
}

void ShakeableTransform::Recover() {
    trauma = std::clamp(trauma - recoverySpeed * Time().deltaTime, 0.0f, 1.0f);
}
