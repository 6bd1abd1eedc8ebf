#include "content/SectionContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/army/ArmyContent.h"
#include "level/Section.h"
#include "level/SpawnZone.h"
#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"

using engine::SceneNode;
using engine::Vec2;

namespace {

constexpr int kCaveSegments = 20;

void AddCave(SceneNode& section, const CaveDesign& cave, int index, GuyPool* army) {
    SceneNode* node = section.CreateChild("Cave" + std::to_string(index));
    node->SetLocalPosition({cave.centre.x, cave.centre.y, 0});
    auto* circle = node->AddComponent<CircleClipper>();
    circle->_radius = cave.radius;
    circle->_segmentCount = kCaveSegments;
    circle->_drawDebugShapes = false;
    if (cave.recruits <= 0 || army == nullptr) return;
    SceneNode* zone = node->CreateChild("Recruits");
    zone->AddComponent<SpawnZone>();
    for (Vec2 place : SectionContent::RecruitPlaces(cave)) {
        SceneNode* recruit = zone->AdoptChild(ArmyContent::MakeRecruit(*army));
        recruit->SetLocalPosition({place.x - cave.centre.x, place.y - cave.centre.y, 0});
    }
}

void AddTunnel(SceneNode& section, const TunnelDesign& tunnel, int index) {
    SceneNode* node = section.CreateChild("Tunnel" + std::to_string(index));
    node->SetLocalPosition({tunnel.centre.x, tunnel.centre.y, 0});
    auto* box = node->AddComponent<BoxClipper>();
    box->_width = tunnel.width;
    box->_height = tunnel.height;
    box->_rotationDegrees = tunnel.rotationDegrees;
    box->_drawDebugShapes = false;
}

std::unique_ptr<SceneNode> Build(const SectionDesign& design, GuyPool* army) {
    auto root = std::make_unique<SceneNode>(design.name);
    root->AddComponent<Section>()->_height = design.height;
    int index = 0;
    for (const TunnelDesign& tunnel : design.tunnels) AddTunnel(*root, tunnel, index++);
    index = 0;
    for (const CaveDesign& cave : design.caves) AddCave(*root, cave, index++, army);
    return root;
}

constexpr float H = SectionContent::kSectionHeight;

} // namespace

const std::vector<SectionDesign>& SectionContent::Designs() {
    static const std::vector<SectionDesign> designs = {
        {"TwinCaves", H, {{{-1.7f, -1.6f}, 1.3f, 5}, {{1.7f, 2.0f}, 1.3f, 5}}, {}},
        {"Cavern", H, {{{0.0f, 0.5f}, 2.2f, 9}}, {}},
        {"Shaft", H, {{{0.0f, 2.4f}, 1.5f, 6}}, {{{0.0f, -1.2f}, 1.2f, 4.4f, 0.0f}}},
        {"Pockets", H, {{{-2.1f, -2.2f}, 0.95f, 3}, {{2.1f, -0.2f}, 0.95f, 3}, {{-1.4f, 2.6f}, 0.95f, 3}}, {}},
        {"Slope", H, {{{-1.9f, -2.4f}, 1.1f, 4}, {{1.9f, 2.4f}, 1.1f, 4}}, {{{0.0f, 0.0f}, 1.2f, 5.0f, -38.0f}}},
        {"Chambers", H, {{{0.0f, -2.2f}, 1.25f, 4}, {{0.0f, 2.3f}, 1.25f, 4}}, {}},
    };
    return designs;
}

const SectionDesign& SectionContent::TutorialDesign() {
    static const SectionDesign tutorial{"Tutorial", H, {{{0.0f, 0.0f}, 1.8f, 6}}, {}};
    return tutorial;
}

const SectionDesign& SectionContent::AdvertStartDesign() {
    static const SectionDesign start{"AdvertStart", H, {{{0.0f, -0.5f}, kStartCaveRadius, 0}}, {}};
    return start;
}

std::vector<Vec2> SectionContent::RecruitPlaces(const CaveDesign& cave) {
    std::vector<Vec2> places;
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cave.recruits))));
    const int rows = (cave.recruits + perRow - 1) / perRow;
    for (int i = 0; i < cave.recruits; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, cave.recruits - row * perRow);
        const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) * 0.5f) * kRecruitSpacing;
        const float y = ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)) * kRecruitSpacing;
        places.push_back({cave.centre.x + x, cave.centre.y + y});
    }
    return places;
}

std::unique_ptr<SceneNode> SectionContent::MakeSection(const SectionDesign& design, GuyPool& army) {
    return Build(design, &army);
}

std::vector<std::unique_ptr<SceneNode>> SectionContent::MakeSectionTemplates(GuyPool& army) {
    std::vector<std::unique_ptr<SceneNode>> templates;
    for (const SectionDesign& design : Designs()) templates.push_back(MakeSection(design, army));
    return templates;
}

std::unique_ptr<SceneNode> SectionContent::MakeTutorialSection(GuyPool& army) {
    return MakeSection(TutorialDesign(), army);
}

std::unique_ptr<SceneNode> SectionContent::MakeStartingSection() {
    const SectionDesign start{"StartingCave", 2 * kStartCaveRadius, {{{0.0f, 0.0f}, kStartCaveRadius, 0}}, {}};
    auto root = Build(start, nullptr);
    root->SetPosition({0, kStartY, 0});
    return root;
}
