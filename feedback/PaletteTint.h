#pragma once
// Marks a display as one part of the setting (the soil, the sky, a wall, the grass), so that
// LevelPalette can give it the colour of the band of levels being played. It colours whatever
// its node shows: a mesh, a sprite, a camera's background, a particle burst's start colour.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/scene/Component.h"
#include "feedback/PaletteBand.h"

namespace engine {
class Camera;
class MeshDisplay;
class ParticleEffect;
class SpriteDisplay;
} // namespace engine

class PaletteTint final : public engine::Component {
    ENGINE_COMPONENT(PaletteTint)
public:
    // --- designer values ---
    PaletteBand::Part _part = PaletteBand::Part::Soil;

    void Apply(const PaletteBand& band);

    // Every tint that entered a running scene and is not freed yet, in no particular order. A
    // recolour walks these instead of every component of its scene: a scene holds tens of
    // thousands of components, and reading each one's type missed the cache often enough to cost
    // a level's start a millisecond.
    static const std::vector<PaletteTint*>& Entered() { return Registry(); }

    PaletteTint() = default;
    PaletteTint(const PaletteTint& other) = default;
    ~PaletteTint() override;

protected:
    void OnCreate() override;

private:
    static std::vector<PaletteTint*>& Registry();

    // Where this tint stands in the registry; a copy is not registered until it enters a scene.
    struct Slot {
        static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        std::size_t index = kNone;
    };

    // The displays of the node, looked up once: a recolour reaches thousands of tints (every
    // pooled soil block and tuft), and a node only ever gains components, so the lookup is
    // repeated only when it has more than when they were found. A copy (a template's tint copied
    // into the scene) finds its own node's displays.
    struct Displays {
        Displays() = default;
        Displays(const Displays&) {}
        Displays& operator=(const Displays&) { return *this = Displays(); }
        Displays& operator=(Displays&&) = default;

        std::size_t componentsSeen = 0;
        engine::MeshDisplay* mesh = nullptr;
        engine::SpriteDisplay* sprite = nullptr;
        engine::Camera* camera = nullptr;
        engine::ParticleEffect* particles = nullptr;
    };
    const Displays& Find();

    Displays _displays;
    Slot _slot;
};
