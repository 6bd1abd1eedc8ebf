#pragma once
// One living particle of a ParticleEffect, in world space.
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Particle {
    Vec3 position;
    Vec3 velocity;  // world units per second
    Rgba color;     // the effect's start colour when it was emitted
    float size = 0; // world units
    float age = 0;  // seconds since emission
    float lifetime = 0;

    // 0 when emitted, 1 when it dies; the renderer fades and shrinks by it.
    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

} // namespace engine
