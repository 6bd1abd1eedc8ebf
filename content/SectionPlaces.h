#pragma once
// Geometry of a section design, in the section's own frame (its centre at the origin): where the
// recruits of a spawner stand, how far a turned box reaches, and whether a soldier at a point
// stands in a carved shape. The section builder and the content checks both use it.
#include <vector>

#include "content/GameData.h"

class SectionPlaces {
public:
    struct Extent {
        float left, right, bottom, top;
    };

    // Rows `spacing` apart, as square as the count allows, centred on the spawner's position.
    static std::vector<engine::Vec2> RecruitPlaces(const SpawnerData& spawner, float spacing);
    static Extent BoxExtent(const BoxData& box);
    // True when a circle of `radius` at `point` lies wholly inside one circle or box of `section`.
    static bool InOpenAir(const SectionData& section, engine::Vec2 point, float radius);
    // How high the highest recruit of the section's lowest spawner stands; false without recruits.
    static bool FirstRecruitsTop(const SectionData& section, float spacing, float& top);
};
