#pragma once
// Marks a display as one part of the setting (the soil, the sky, a wall, the grass), so that
// LevelPalette can give it the colour of the band of levels being played. It colours whatever
// its node shows: a mesh, a sprite, a camera's background, a particle burst's start colour.
#include "engine/scene/Component.h"
#include "feedback/PaletteBand.h"

class PaletteTint : public engine::Component {
    ENGINE_COMPONENT(PaletteTint)
public:
    // --- designer values ---
    PaletteBand::Part _part = PaletteBand::Part::Soil;

    void Apply(const PaletteBand& band);
};
