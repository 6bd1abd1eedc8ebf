/*
 * Turns section data into node trees: a root carrying its Section, with a child for each box,
 * circle and spawner. Both the templates and the starting cave go through Build; only the
 * templates hand it a pool to make recruits from. The caller owns the returned roots, which are
 * not yet in a scene.
 */
#include "content/SectionContent.h"

#include <string>

#include "content/SectionPlaces.h"
#include "content/army/ArmyContent.h"
#include "level/Section.h"
#include "level/SpawnZone.h"
#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"

using engine::SceneNode;
using engine::Vec2;

namespace {

constexpr int kCircleSegments = 20;

void AddCircle(SceneNode& section, const CircleData& circle, int index) {
    SceneNode* node = section.CreateChild("Cave" + std::to_string(index));
    node->SetLocalPosition({circle.centre.x, circle.centre.y, 0});
    auto* clipper = node->AddComponent<CircleClipper>();
    clipper->_radius = circle.radius;
    clipper->_segmentCount = kCircleSegments;
    clipper->_drawDebugShapes = false;
}

void AddBox(SceneNode& section, const BoxData& box, int index) {
    SceneNode* node = section.CreateChild("Tunnel" + std::to_string(index));
    node->SetLocalPosition({box.centre.x, box.centre.y, 0});
    auto* clipper = node->AddComponent<BoxClipper>();
    clipper->_width = box.width;
    clipper->_height = box.height;
    clipper->_rotationDegrees = box.rotationDegrees;
    clipper->_drawDebugShapes = false;
}

void AddSpawner(SceneNode& section, const SpawnerData& spawner, int index, GuyPool& army,
                const GameData& data) {
    SceneNode* zone = section.CreateChild("Recruits" + std::to_string(index));
    zone->SetLocalPosition({spawner.position.x, spawner.position.y, 0});
    zone->AddComponent<SpawnZone>();
    // The places come in the section's space, but a recruit hangs under its zone, so the zone's
    // position is taken off: a place at x 2.5 under a spawner at x 2 becomes 0.5.
    for (Vec2 place : SectionPlaces::RecruitPlaces(spawner, data.army.recruit.spacing)) {
        SceneNode* recruit = zone->AdoptChild(ArmyContent::MakeRecruit(army, data));
        recruit->SetLocalPosition({place.x - spawner.position.x, place.y - spawner.position.y, 0});
    }
}

// A null army skips the spawners altogether, so the design's boxes and circles are still built but
// no zone or recruit is.
std::unique_ptr<SceneNode> Build(const SectionData& design, GuyPool* army, const GameData& data) {
    auto root = std::make_unique<SceneNode>(design.name);
    root->AddComponent<Section>()->_height = design.height;
    // The count restarts for each kind, so a design's first box and first circle become Tunnel0
    // and Cave0.
    int index = 0;
    for (const BoxData& box : design.boxes)
        AddBox(*root, box, index++);
    index = 0;
    for (const CircleData& circle : design.circles)
        AddCircle(*root, circle, index++);
    index = 0;
    if (army)
        for (const SpawnerData& spawner : design.spawners)
            AddSpawner(*root, spawner, index++, *army, data);
    return root;
}

} // namespace

std::unique_ptr<SceneNode> SectionContent::MakeSection(const SectionData& design, GuyPool& army,
                                                       const GameData& data) {
    return Build(design, &army, data);
}

std::vector<std::unique_ptr<SceneNode>> SectionContent::MakeSectionTemplates(GuyPool& army,
                                                                             const GameData& data) {
    std::vector<std::unique_ptr<SceneNode>> templates;
    for (const SectionData& design : data.sections.templates)
        templates.push_back(MakeSection(design, army, data));
    return templates;
}

// The one circle sits on the root's origin, so start.y is the cave's middle, not its floor: radius
// 4 at y 10 gives a height of 8, reaching from 6 to 14.
std::unique_ptr<SceneNode> SectionContent::MakeStartingSection(const GameData& data) {
    const StartData& start = data.sections.start;
    SectionData cave;
    cave.name = "StartingCave";
    cave.height = 2 * start.radius;
    cave.circles.push_back({{0.0f, 0.0f}, start.radius});
    auto root = Build(cave, nullptr, data);
    root->SetPosition({0, start.y, 0});
    return root;
}
