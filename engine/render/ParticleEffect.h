#pragma once
// A burst of particles that flies out from the node and runs out by itself.
//
// Play() emits `burstCount` particles at the node's world position, with random directions in
// the x-y plane (the engine's global random generator, so a seeded run repeats exactly) and
// speeds up to `speed`. OnFrame moves them under `gravity` and removes those older than their
// lifetime. The effect plays from Play() until both `duration` has passed and its last particle
// died. Playing again while it plays restarts the clock and adds a new burst; the living
// particles go on. Stop(), or the node becoming inactive, ends it at once and removes every
// particle.
//
// The particle buffer is reserved to the burst count on Play, so once it has grown to the effect's
// peak, playing and simulating allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Particle.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEffect final : public Component {
    ENGINE_COMPONENT(ParticleEffect)
public:
    RenderKind DrawnAs() const override { return RenderKind::Particles; }
    float duration = 1.0f;    // seconds the effect plays at least
    int burstCount = 20;      // particles emitted by each Play
    float speed = 2.0f;       // largest emission speed, world units per second
    float size = 0.1f;        // world units
    float lifetime = 0.6f;    // seconds each particle lives
    Vec3 gravity{0, 0, 0};    // acceleration of the particles, world units per second squared
    bool playOnStart = false; // plays by itself before the first frame
    Vec3 launch{0, 0, 0};     // added to every particle's emission velocity (confetti thrown up)
    // Non-empty: the particles take these colours in turn instead of the start colour.
    std::vector<Rgba> palette;
    // Non-zero: directions come from a generator of the effect's own with this seed, so a purely
    // decorative effect takes no numbers from the global generator that the game's play uses.
    std::uint32_t ownSeed = 0;

    void Play();
    void Stop();
    bool IsPlaying() const { return _run.playing; }
    void SetStartColor(Rgba color) { _startColor = color; }
    Rgba StartColor() const { return _startColor; }
    const std::vector<Particle>& Particles() const { return _run.particles; }
    // Advances the effect by `seconds`; OnFrame calls it with the frame's game time.
    void Simulate(float seconds);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void Emit(Vec3 origin);
    Vec2 Direction();

    // What a play leaves behind. A copied effect starts idle with no particles, whatever the
    // source was doing; only the designer values and the start colour are copied.
    struct RunState {
        std::vector<Particle> particles;
        float elapsed = 0.0f;
        bool playing = false;

        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }
    };

    Rgba _startColor = Rgba::White();
    RunState _run;
    std::uint32_t _ownState = 0; // the own generator; started from ownSeed at the first play
};

} // namespace engine
