/*
 * Works out where things lie in a section design with plain arithmetic on its circles, boxes and
 * spawners, keeping no state between calls. Recruits are laid out in a centred grid, and the top
 * of the lowest spawner's group is read from that same grid, so both must be given the same
 * spacing to agree. Turned boxes are handled in two ways: by their upright bounds, or by turning a
 * point back into the box's own frame.
 */
#include "content/SectionPlaces.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// `point` in the frame of a box turned by `degrees` about its centre.
Vec2 IntoBox(const BoxData& box, Vec2 point) {
    // The angle is negated to undo the box's turn, so the caller can compare the result with plain
    // half sizes.
    const float a = -box.rotationDegrees * kDegreesToRadians;
    const Vec2 d = point - box.centre;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

} // namespace

std::vector<Vec2> SectionPlaces::RecruitPlaces(const SpawnerData& spawner, float spacing) {
    std::vector<Vec2> places;
    const int count = spawner.count;
    if (count <= 0)
        return places;
    // Five recruits give rows of three: perRow = ceil(2.24) = 3 and rows = (5 + 2) / 3 = 2.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // The last row may be short and is centred by its own length: with five recruits it holds
        // two, at x = -0.5 and +0.5 spacings, under three at -1, 0 and +1.
        const int inRow = std::min(perRow, count - row * perRow);
        const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) * 0.5f) * spacing;
        const float y = ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)) * spacing;
        places.push_back({spawner.position.x + x, spawner.position.y + y});
    }
    return places;
}

SectionPlaces::Extent SectionPlaces::BoxExtent(const BoxData& box) {
    const float a = box.rotationDegrees * kDegreesToRadians;
    // Absolute values make the direction of the turn irrelevant: a 4 by 2 box turned 90 degrees
    // reaches 1 sideways and 2 up and down.
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float halfX = (box.width * c + box.height * s) * 0.5f;
    const float halfY = (box.width * s + box.height * c) * 0.5f;
    return {box.centre.x - halfX, box.centre.x + halfX, box.centre.y - halfY, box.centre.y + halfY};
}

bool SectionPlaces::FirstRecruitsTop(const SectionData& section, float spacing, float& top) {
    const SpawnerData* first = nullptr;
    // The strict comparison keeps the earlier spawner in the list when two are equally low.
    for (const SpawnerData& spawner : section.spawners)
        if (!first || spawner.position.y < first->position.y)
            first = &spawner;
    if (!first)
        return false;
    top = first->position.y;
    for (Vec2 place : RecruitPlaces(*first, spacing))
        top = std::max(top, place.y);
    return true;
}

bool SectionPlaces::InOpenAir(const SectionData& section, Vec2 point, float radius) {
    // Shrinking each shape by the soldier's radius reduces the test to a single point. A shape
    // smaller than the soldier gets a negative limit and never matches, and a soldier covered only
    // by two overlapping shapes together is rejected.
    for (const CircleData& circle : section.circles)
        if (Vec2::Distance(point, circle.centre) <= circle.radius - radius)
            return true;
    for (const BoxData& box : section.boxes) {
        const Vec2 local = IntoBox(box, point);
        if (std::fabs(local.x) <= box.width * 0.5f - radius &&
            std::fabs(local.y) <= box.height * 0.5f - radius)
            return true;
    }
    return false;
}
