#include "content/army/ArmyContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "army/BattleZone.h"
#include "army/BattleZoneBridge.h"
#include "army/BattleZoneTriggerEffect.h"
#include "army/BattleZoneUI.h"
#include "army/BloodSplat.h"
#include "army/GuyAnimator.h"
#include "army/GuyController.h"
#include "army/RotateGuy.h"
#include "army/SpawnJump.h"
#include "army/Spawner.h"
#include "content/TerrainContent.h"
#include "content/art/FieldArt.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "terrain/BoxClipper.h"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;

namespace {

// How one faction's soldier differs from the other's.
struct GuyLook {
    const char* name;
    GuyController::Faction faction;
    Vec2 defaultDir;
    float maxTimeInCombat;
    RotateGuy::RestDirection restDir;
    Rgba color;
};

// The player's army pushes up the level column; enemies stand in their rows until given a target
// and face down, toward the army that comes from below.
GuyLook GoodGuyLook(const GameData& data) {
    return {"GoodGuy", GuyController::Faction::Good, {0, 1}, data.army.soldier.good.maxTimeInCombat,
            RotateGuy::RestDirection::Up, data.colours.goodGuy};
}

// Draw order in front of the soil's face (z = 0): grass at -0.02, then a bridge (sorted at its
// hinge however it is swung), then the soldiers, who stay visible on the bridge and under it.
constexpr float kBridgeZ = -0.03f;
// The bridge's plank, hinged below the zone's top: lowered, it reaches kPlankReach above it.
constexpr float kPlankLength = 1.5f;
constexpr float kHingeBelowTop = 0.75f;
constexpr float kPlankReach = kPlankLength - kHingeBelowTop;
constexpr float kGuyDrawnNearer = 0.06f;

GuyLook BadGuyLook(const GameData& data) {
    return {"BadGuy", GuyController::Faction::Bad, {0, 0}, data.army.soldier.bad.maxTimeInCombat,
            RotateGuy::RestDirection::Down, data.colours.badGuy};
}

engine::ParticleEffect* AddBurst(SceneNode& node, const BurstData& burst) {
    auto* effect = node.AddComponent<engine::ParticleEffect>();
    effect->burstCount = burst.burstCount;
    effect->speed = burst.speed;
    effect->size = burst.size;
    effect->lifetime = burst.lifetime;
    effect->duration = burst.lifetime;
    effect->gravity = {0, burst.gravity, 0};
    return effect;
}

engine::SpriteDisplay* AddSprite(SceneNode& node, Vec2 size, Rgba color,
                                 std::shared_ptr<engine::Texture> picture = nullptr) {
    auto* sprite = node.AddComponent<engine::SpriteDisplay>();
    sprite->size = size;
    sprite->color = color;
    sprite->sprite = std::move(picture);
    return sprite;
}

// Body, collider and force of a soldier: no gravity (the board is seen from the front), no
// spinning, no friction, so crowds slide along the tunnel walls instead of sticking to them.
void AddGuyPhysics(SceneNode& root, const SoldierData& soldier) {
    auto* body = root.AddComponent<engine::Body2D>();
    body->type = engine::BodyType::Dynamic;
    body->gravityScale = 0.0f;
    body->linearDamping = soldier.linearDamping;
    body->mass = soldier.mass;
    body->fixedRotation = true;
    // Cruising speed and knocks stay far below what could cross a wall in one step: see the
    // tunnelling test and the battle benchmark for why continuous collision stays off.
    body->continuous = false;
    auto* collider = root.AddComponent<engine::CircleCollider2D>();
    collider->radius = soldier.radius;
    collider->friction = 0.0f;
    collider->restitution = 0.0f;
    root.AddComponent<engine::ConstantForce2D>();
}

// The figure hops and turns; the sparks play while the soldier touches an enemy.
engine::ParticleEffect* AddGuyFigure(SceneNode& root, const GuyLook& look, const SoldierData& soldier) {
    SceneNode* figure = root.CreateChild("Figure");
    auto* rotate = figure->AddComponent<RotateGuy>();
    rotate->_hopHeight = soldier.hopHeight;
    rotate->_maxRotDegreesPerSecond = soldier.maxRotDegreesPerSecond;
    rotate->_restDir = look.restDir;
    engine::SpriteDisplay* picture = AddSprite(
        *figure, {soldier.figureSize, soldier.figureSize}, look.color,
        look.faction == GuyController::Faction::Bad ? FieldArt::EnemySoldier() : FieldArt::Soldier());
    picture->sortNearer = kGuyDrawnNearer;
    SceneNode* sparks = root.CreateChild("CombatSparks");
    sparks->SetLocalPosition({0, 0, -0.05f});
    return AddBurst(*sparks, soldier.combatSparks);
}

std::unique_ptr<SceneNode> MakeGuy(const GuyLook& look, GuyPool& pool, BloodSplatPool& splats,
                                   const SoldierData& soldier) {
    ArmyContent::DefineLayers();
    auto root = std::make_unique<SceneNode>(look.name);
    root->SetLayer(engine::Layers::NameToLayer(ArmyContent::kGuyLayer));
    AddGuyPhysics(*root, soldier);
    auto* animator = root->AddComponent<GuyAnimator>();
    animator->_animationsMaxDelay = soldier.animationsMaxDelay;
    animator->_animationsDuration = soldier.animationsDuration;
    auto* guy = root->AddComponent<GuyController>();
    guy->_pool = &pool;
    guy->_bloodPool = &splats;
    guy->_guyFaction = look.faction;
    guy->_maxSpeed = soldier.maxSpeed;
    guy->_maxTimeInCombat = look.maxTimeInCombat;
    guy->_defaultDir = look.defaultDir;
    guy->_combatEffects.push_back(AddGuyFigure(*root, look, soldier));
    return root;
}

SceneNode* AddStaticBox(SceneNode& parent, const char* name, Vec3 localPosition, Vec2 size) {
    SceneNode* node = parent.CreateChild(name);
    node->SetLocalPosition(localPosition);
    node->AddComponent<engine::BoxCollider2D>()->size = size;
    return node;
}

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
        SceneNode* wall = AddStaticBox(zone, name, {side * x, (bottom + top) * 0.5f, 0}, size);
        SceneNode* stone = wall->CreateChild("Stone");
        // Just in front of the soil's face, behind the soldiers and the grass.
        stone->SetLocalPosition({0, 0, -0.01f});
        AddSprite(*stone, size, data.colours.zoneWall);
    }
}

// A plank hinged at the top of the pit: raised toward the viewer while the zone holds, swung flat
// over the exit on conquest. The barrier across the exit is a sibling so that the swing (a turn
// about x) never moves a collider.
void AddZoneBridge(SceneNode& zone, const GameData& data) {
    const float top = BattleZone::Height * 0.5f;
    SceneNode* barrier = AddStaticBox(zone, "Barrier", {0, top - 0.5f, 0}, {BattleZone::Width, 0.5f});
    SceneNode* bridgeNode = zone.CreateChild("Bridge");
    bridgeNode->SetLocalPosition({0, top - kHingeBelowTop, kBridgeZ});
    auto* bridge = bridgeNode->AddComponent<BattleZoneBridge>();
    bridge->_barriers.push_back(barrier->GetComponent<engine::BoxCollider2D>());
    bridge->_startingDegrees = data.zone.startingDegrees;
    bridge->_targetDegrees = data.zone.targetDegrees;
    bridge->_lowerSeconds = data.zone.lowerSeconds;
    bridgeNode->SetLocalRotation(engine::Quat::AngleAxis(bridge->_startingDegrees, {1, 0, 0}));
    SceneNode* plank = bridgeNode->CreateChild("Plank");
    plank->SetLocalPosition({0, kPlankLength * 0.5f, 0});
    AddSprite(*plank, {data.zone.pitWidth, kPlankLength}, data.colours.bridge, FieldArt::Bridge())->sortAt =
        bridgeNode;
}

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
    SceneNode* cleared = displayNode->CreateChild("Cleared");
    AddSprite(*cleared, {1.4f, 1.4f}, data.colours.cleared, FieldArt::ClearedSign());
    cleared->SetActive(false);
    auto* ui = displayNode->AddComponent<BattleZoneUI>();
    ui->_animationMaxScale = data.zone.animationMaxScale;
    ui->_animSeconds = data.zone.animSeconds;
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
    trigger->_onZoneConquered.push_back(AddBurst(*left, data.conquestBurst));
    trigger->_onZoneConquered.push_back(AddBurst(*right, data.conquestBurst));
}

} // namespace

void ArmyContent::DefineLayers() {
    const int guy = engine::Layers::Define(kGuyLayer);
    const int spawner = engine::Layers::Define(kSpawnerLayer);
    for (int layer = 0; layer < 16; ++layer) engine::Layers::SetCollides(spawner, layer, layer == guy);
}

void ArmyContent::ConfigurePhysics(engine::PhysicsWorld2D& world) { world.SetContinuousPhysics(false); }

std::unique_ptr<SceneNode> ArmyContent::MakeGoodGuy(GuyPool& army, BloodSplatPool& splats, const GameData& data) {
    return MakeGuy(GoodGuyLook(data), army, splats, data.army.soldier);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBadGuy(GuyPool& enemies, BloodSplatPool& splats, const GameData& data) {
    return MakeGuy(BadGuyLook(data), enemies, splats, data.army.soldier);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBloodSplat(const GameData& data) {
    auto root = std::make_unique<SceneNode>("BloodSplat");
    auto* splat = root->AddComponent<BloodSplat>();
    SceneNode* sprite = root->CreateChild("Sprite");
    // Just behind the soldiers, so the living walk over the dead.
    sprite->SetLocalPosition({0, 0, 0.01f});
    splat->_bloodSprite =
        AddSprite(*sprite, {data.army.splat.size, data.army.splat.size}, {1, 1, 1, 1}, FieldArt::Splat());
    SceneNode* burst = root->CreateChild("Burst");
    burst->SetLocalPosition({0, 0, -0.05f});
    splat->_bloodFX.push_back(AddBurst(*burst, data.army.splat.burst));
    return root;
}

std::unique_ptr<SceneNode> ArmyContent::MakeBattleZone(GuyPool& army, GuyPool& enemies, const GameData& data) {
    const ZoneData& z = data.zone;
    auto root = std::make_unique<SceneNode>("BattleZone");
    auto* zone = root->AddComponent<BattleZone>();
    zone->_maxGuysPerRow = z.maxGuysPerRow;
    zone->_distanceBetweenGuys = z.distanceBetweenGuys;
    zone->_goodGuys.push_back(&army);
    zone->_badGuys = &enemies;
    zone->_yOffset = z.yOffset;
    zone->_engageZoneSize = z.engageZoneSize;
    zone->_targetUpdateFrequenceSeconds = z.targetUpdateFrequenceSeconds;
    AddZonePit(*root, z);
    AddZoneWalls(*root, data);
    AddZoneBridge(*root, data);
    AddZoneDisplay(*root, *zone, data);
    AddZoneConquestEffect(*root, z);
    return root;
}

std::unique_ptr<SceneNode> ArmyContent::MakeRecruit(GuyPool& army, const GameData& data) {
    const RecruitData& r = data.army.recruit;
    DefineLayers();
    auto root = std::make_unique<SceneNode>("Recruit");
    root->SetLayer(engine::Layers::NameToLayer(kSpawnerLayer));
    auto* area = root->AddComponent<engine::CircleCollider2D>();
    area->radius = r.triggerRadius;
    area->isTrigger = true;
    root->AddComponent<Spawner>()->_pool = &army;
    SceneNode* figure = root->CreateChild("Figure");
    AddSprite(*figure, {data.army.soldier.figureSize, data.army.soldier.figureSize}, data.colours.recruit,
              FieldArt::Soldier());
    auto* jump = root->AddComponent<SpawnJump>();
    jump->_target = figure;
    jump->_height = r.jumpHeight;
    jump->_duration = r.jumpDuration;
    jump->_minDelay = r.minDelay;
    jump->_maxDelay = r.maxDelay;
    return root;
}

ArmyAssets ArmyContent::MakeAssets(engine::Scene& scene, const GameData& data) {
    DefineLayers();
    // Whoever builds the army builds its world: the game, the army's test fixtures and the
    // benchmarks all get the physics settings from here, so they cannot drift apart.
    ConfigurePhysics(scene.Physics());
    ArmyAssets assets{std::make_unique<GuyPool>(), std::make_unique<GuyPool>(), std::make_unique<BloodSplatPool>(),
                      std::make_unique<BattleZonePool>()};
    assets.bloodSplats->_goodGuyBloodColor = data.colours.goodGuyBlood;
    assets.bloodSplats->_badGuyBloodColor = data.colours.badGuyBlood;
    assets.goodGuys->SetTemplate(MakeGoodGuy(*assets.goodGuys, *assets.bloodSplats, data));
    assets.badGuys->SetTemplate(MakeBadGuy(*assets.badGuys, *assets.bloodSplats, data));
    assets.bloodSplats->SetTemplate(MakeBloodSplat(data));
    assets.battleZones->SetTemplate(MakeBattleZone(*assets.goodGuys, *assets.badGuys, data));
    assets.goodGuys->SetScene(&scene);
    assets.badGuys->SetScene(&scene);
    assets.bloodSplats->SetScene(&scene);
    assets.battleZones->SetScene(&scene);
    return assets;
}
