#include "content/army/ZoneContent.h"

#include <algorithm>
#include <string>

#include "army/BattleZone.h"
#include "army/BattleZoneBridge.h"
#include "army/BattleZoneTriggerEffect.h"
#include "army/BattleZoneUI.h"
#include "content/TerrainContent.h"
#include "content/army/ContentParts.h"
#include "content/art/FieldArt.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "feedback/PaletteTint.h"
#include "terrain/BoxClipper.h"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;

namespace {

// Draw order in front of the soil's face (z = 0): grass at -0.02, then a bridge (sorted at its
// hinge however it is swung), then the soldiers, who stay visible on the bridge and under it.
constexpr float kBridgeZ = -0.03f;
// The bridge's plank, hinged below the zone's top: lowered, it reaches kPlankReach above it.
constexpr float kPlankLength = 1.5f;
constexpr float kHingeBelowTop = 0.75f;
constexpr float kPlankReach = kPlankLength - kHingeBelowTop;

// The pit: open from just above the bottom soil to a little beyond the zone's top edge, so only
// the barrier holds the way out.
void AddZonePit(SceneNode& zone, const ZoneData& data) {
    const float bottom = -BattleZone::Height * 0.5f + data.bottomSoil;
    // Past the far end of the lowered bridge: soil the planks hide would stop the army unseen.
    const float top = BattleZone::Height * 0.5f + kPlankReach + data.pitOverTop;
    SceneNode* pit = zone.CreateChild("Pit");
    pit->SetLocalPosition({0, (bottom + top) * 0.5f, 0});
    auto* box = pit->AddComponent<BoxClipper>();
    box->_width = data.pitWidth;
    box->_height = top - bottom;
    box->_drawDebugShapes = false;
}

// Walls beside the pit, from its floor to the zone's top and from the pit out past the soil's
// side edges into the stone there: no tunnel dug beside a zone gets the army above it, so the
// zone and its bridge are the only way up. They start at the pit's floor, not at the zone's
// bottom edge, because the soil under the floor is the player's to dig: a wall reaching into it
// would stop soldiers in a tunnel that is drawn open. Each wall is drawn over the soil where its
// collider stands, so a tunnel dug behind it is hidden rather than shown open.
void AddZoneWalls(SceneNode& zone, const GameData& data) {
    const float inner = data.zone.pitWidth * 0.5f;
    const float outer =
        std::max(BattleZone::Width, data.terrain.Width()) * 0.5f + TerrainContent::kSideWallThickness;
    const float thickness = outer - inner;
    const float x = (inner + outer) * 0.5f;
    const float bottom = -BattleZone::Height * 0.5f + data.zone.bottomSoil;
    const float top = BattleZone::Height * 0.5f;
    const Vec2 size{thickness, top - bottom};
    for (const auto& [name, side] : {std::pair{"LeftWall", -1.0f}, std::pair{"RightWall", 1.0f}}) {
        SceneNode* wall = ContentParts::AddStaticBox(zone, name, {side * x, (bottom + top) * 0.5f, 0}, size);
        SceneNode* stone = wall->CreateChild("Stone");
        // Just in front of the soil's face, behind the soldiers and the grass.
        stone->SetLocalPosition({0, 0, -0.01f});
        ContentParts::AddSprite(*stone, size, data.colours.zoneWall);
        stone->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Wall;
    }
}

// A plank hinged at the top of the pit: raised toward the viewer while the zone holds, swung flat
// over the exit on conquest. The barrier across the exit is a sibling so that the swing (a turn
// about x) never moves a collider.
void AddZoneBridge(SceneNode& zone, const GameData& data) {
    const float top = BattleZone::Height * 0.5f;
    SceneNode* barrier =
        ContentParts::AddStaticBox(zone, "Barrier", {0, top - 0.5f, 0}, {BattleZone::Width, 0.5f});
    SceneNode* bridgeNode = zone.CreateChild("Bridge");
    bridgeNode->SetLocalPosition({0, top - kHingeBelowTop, kBridgeZ});
    auto* bridge = bridgeNode->AddComponent<BattleZoneBridge>();
    bridge->_barriers.push_back(barrier->GetComponent<engine::BoxCollider2D>());
    ContentParts::Tune(*bridge, data.zone.bridge);
    bridgeNode->SetLocalRotation(engine::Quat::AngleAxis(bridge->_startingDegrees, {1, 0, 0}));
    SceneNode* plank = bridgeNode->CreateChild("Plank");
    plank->SetLocalPosition({0, kPlankLength * 0.5f, 0});
    ContentParts::AddSprite(*plank, {data.zone.pitWidth, kPlankLength}, data.colours.bridge,
                            FieldArt::Bridge())
        ->sortAt = bridgeNode;
}

constexpr float kEnemyHalfHeight = 0.4f; // world units from an enemy's centre to its head
constexpr float kCountOverRows = 0.15f;  // world units kept between the count and the enemies

// Count of the enemies left, above the rows, and the cleared sign that replaces it.
void AddZoneDisplay(SceneNode& zone, BattleZone& battleZone, const GameData& data) {
    SceneNode* displayNode = zone.CreateChild("Display");
    displayNode->SetLocalPosition({0, data.zone.displayHeight, -0.1f});
    SceneNode* count = displayNode->CreateChild("Count");
    SceneNode* labelNode = count->CreateChild("Remaining");
    auto* label = labelNode->AddComponent<engine::TextLabel>();
    label->fontSize = 120;
    label->color = {1, 1, 1, 1};
    label->outline = {0.1f, 0.1f, 0.16f, 1};
    label->staysInView = true;
    // Held below the top bar no lower than just over the enemies' first row (a row below the
    // zone's centre, soldiers standing kEnemyHalfHeight above and below it).
    const float labelBottom =
        data.zone.displayHeight - 0.6f * label->fontSize * engine::TextLabel::kWorldUnitsPerFontPixel;
    const float firstRowTop = -data.zone.battleZone._distanceBetweenGuys + kEnemyHalfHeight;
    label->heldDownAtMost = std::max(0.0f, labelBottom - firstRowTop - kCountOverRows);
    SceneNode* cleared = displayNode->CreateChild("Cleared");
    ContentParts::AddSprite(*cleared, {1.4f, 1.4f}, data.colours.cleared, FieldArt::ClearedSign());
    cleared->SetActive(false);
    auto* ui = displayNode->AddComponent<BattleZoneUI>();
    ContentParts::Tune(*ui, data.zone.display);
    ui->_battleZone = &battleZone;
    ui->_remaining = label;
    ui->_zoneCleared = cleared;
}

void AddZoneConquestEffect(SceneNode& zone, const ZoneData& data) {
    SceneNode* node = zone.CreateChild("ConquestEffect");
    node->SetLocalPosition({0, BattleZone::Height * 0.5f - 0.5f, -0.2f});
    auto* trigger = node->AddComponent<BattleZoneTriggerEffect>();
    SceneNode* left = node->CreateChild("Left");
    left->SetLocalPosition({-2, 0, 0});
    SceneNode* right = node->CreateChild("Right");
    right->SetLocalPosition({2, 0, 0});
    trigger->_onZoneConquered.push_back(ContentParts::AddBurst(*left, data.conquestBurst));
    trigger->_onZoneConquered.push_back(ContentParts::AddBurst(*right, data.conquestBurst));
}
} // namespace

std::unique_ptr<SceneNode> ZoneContent::MakeBattleZone(GuyPool& army, GuyPool& enemies,
                                                       const GameData& data) {
    const ZoneData& z = data.zone;
    auto root = std::make_unique<SceneNode>("BattleZone");
    auto* zone = root->AddComponent<BattleZone>();
    ContentParts::Tune(*zone, z.battleZone);
    zone->_goodGuys.push_back(&army);
    zone->_badGuys = &enemies;
    AddZonePit(*root, z);
    AddZoneWalls(*root, data);
    AddZoneBridge(*root, data);
    AddZoneDisplay(*root, *zone, data);
    AddZoneConquestEffect(*root, z);
    return root;
}
