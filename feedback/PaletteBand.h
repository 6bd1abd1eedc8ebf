#pragma once
// The setting's colours for a run of levels: the soil, the sky seen behind it and through its
// tunnels, the stone of the walls and the grass along the soil's edges. A band holds from its
// first level until the next band's.
#include "engine/math/Color.h"

struct PaletteBand {
    // The parts of the setting a band colours.
    enum class Part { Soil, Sky, Wall, Grass };

    int firstLevel = 1;
    engine::Rgba soil{};
    engine::Rgba sky{};
    engine::Rgba wall{};
    engine::Rgba grass{};

    engine::Rgba Colour(Part part) const {
        switch (part) {
        case Part::Soil:
            return soil;
        case Part::Sky:
            return sky;
        case Part::Wall:
            return wall;
        case Part::Grass:
            return grass;
        }
        return soil;
    }

    bool operator==(const PaletteBand&) const = default;
};
