#pragma once
// The tuning of a shake, shared by every shaker that is given it (a designer asset, kept alive
// by shared ownership).
#include "engine/math/Vec3.h"

namespace Thornvale::Commons::Shaker {

class ShakerPreset {
public:
    // --- designer values ---
    float _stress = 0.0f;                           // trauma added by one shake request
    engine::Vec3 _maximumTranslationShake{1, 1, 1}; // largest offset per axis, world units
    engine::Vec3 _maximumAngularShake{15, 15, 15};  // largest rotation per axis, degrees
    float _frequency = 25.0f;                       // noise travelled per second
    float _traumaExponent = 1.0f;                   // shake = trauma ^ exponent
    float _recoverySpeed = 1.0f;                    // trauma lost per second when not shaking

    float Stress() const { return _stress; }
    engine::Vec3 MaximumTranslationShake() const { return _maximumTranslationShake; }
    engine::Vec3 MaximumAngularShake() const { return _maximumAngularShake; }
    float Frequency() const { return _frequency; }
    float TraumaExponent() const { return _traumaExponent; }
    float RecoverySpeed() const { return _recoverySpeed; }
};

} // namespace Thornvale::Commons::Shaker
