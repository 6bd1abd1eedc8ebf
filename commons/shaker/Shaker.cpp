/*
 * Turns a trauma level between 0 and 1 into a noisy local pose. Shake raises the level; OnFrame
 * writes the pose from it, then lowers it once shaking has stopped.
 */
#include "commons/shaker/Shaker.h"

#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Shaker {

using engine::Vec3;

void Shaker::OnCreate() {
    _seed = engine::Random::Value();
}

void Shaker::Shake(std::shared_ptr<const ShakerPreset> preset) {
    if (!preset)
        return;
    _preset = std::move(preset);
    _trauma = engine::Clamp01(_trauma + _preset->Stress());
    _shaking = true;
}

void Shaker::OnFrame() {
    if (!_preset)
        return;
    const ShakerPreset& p = *_preset;
    // No trauma is no shake, also with an exponent of 0 (where 0 to the 0 would give 1).
    const float shake = _trauma > 0.0f ? std::pow(_trauma, p.TraumaExponent()) : 0.0f;

    const float tau = Time().time * p.Frequency();
    // Three channels move and three turn, kept apart by the seed offset; a noise value of 0.75
    // becomes 0.5, so offsets go both ways.
    float m[6];
    for (int k = 0; k < 6; ++k)
        m[k] = 2.0f * engine::PerlinNoise(_seed + static_cast<float>(k), tau) - 1.0f;

    const Vec3 maxMove = p.MaximumTranslationShake();
    const Vec3 maxTurn = p.MaximumAngularShake();
    Node().SetLocalPosition(Vec3{maxMove.x * m[0], maxMove.y * m[1], maxMove.z * m[2]} * shake);
    Node().SetLocalRotation(
        engine::Quat::Euler(Vec3{maxTurn.x * m[3], maxTurn.y * m[4], maxTurn.z * m[5]} * shake));

    // Fading comes after the pose is written, so the frame after trauma reaches 0 puts the object
    // back at zero offset.
    if (!_shaking)
        _trauma = engine::Clamp01(_trauma - p.RecoverySpeed() * Time().deltaTime);
}

} // namespace Thornvale::Commons::Shaker
