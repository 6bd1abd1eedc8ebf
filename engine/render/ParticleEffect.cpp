#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneNode.h"

namespace engine {

void ParticleEffect::Play() {
    const std::size_t burst = static_cast<std::size_t>(std::max(burstCount, 0));
    _run.particles.reserve(_run.particles.size() + burst);
    Emit(Node().Position());
    _run.elapsed = 0.0f;
    _run.playing = true;
}

void ParticleEffect::Stop() {
    _run.particles.clear();
    _run.elapsed = 0.0f;
    _run.playing = false;
}

Vec2 ParticleEffect::Direction() {
    if (ownSeed == 0)
        return Random::InsideUnitCircle();
    if (_ownState == 0)
        _ownState = ownSeed;
    const auto next = [this] {
        _ownState ^= _ownState << 13;
        _ownState ^= _ownState >> 17;
        _ownState ^= _ownState << 5;
        return static_cast<float>(_ownState) / 4294967295.0f * 2.0f - 1.0f;
    };
    for (;;) { // a point in the unit disc, by rejection
        const Vec2 p{next(), next()};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
}

void ParticleEffect::Emit(Vec3 origin) {
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = Vec3(Direction() * speed) + launch;
        p.color = palette.empty() ? _startColor : palette[static_cast<std::size_t>(i) % palette.size()];
        p.size = size;
        p.lifetime = lifetime;
        _run.particles.push_back(p);
    }
}

void ParticleEffect::Simulate(float seconds) {
    if (!_run.playing || !(seconds > 0.0f))
        return;
    std::vector<Particle>& particles = _run.particles;
    for (Particle& p : particles) {
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.age += seconds;
    }
    // Dead particles go by swapping in the last one: no shifting, and the order stays a pure
    // function of the emission order, so seeded runs repeat. "Not younger than" rather than
    // "older than" so that a lifetime that is not a number still ends.
    for (std::size_t i = 0; i < particles.size();) {
        if (!(particles[i].age < particles[i].lifetime)) {
            particles[i] = particles.back();
            particles.pop_back();
        } else {
            ++i;
        }
    }
    _run.elapsed += seconds;
    if (!(_run.elapsed < duration) && particles.empty())
        _run.playing = false;
}

void ParticleEffect::OnStart() {
    if (playOnStart)
        Play();
}

void ParticleEffect::OnFrame() {
    Simulate(Time().deltaTime);
}

void ParticleEffect::OnDisable() {
    Stop();
}

} // namespace engine
