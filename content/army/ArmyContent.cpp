#include "content/army/ArmyContent.h"

#include <string>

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
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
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
const GuyLook kGoodGuy{"GoodGuy", GuyController::Faction::Good, {0, 1}, ArmyContent::kGoodGuyMaxTimeInCombat,
                       RotateGuy::RestDirection::Up, {0.25f, 0.45f, 0.95f, 1}};
const GuyLook kBadGuy{"BadGuy", GuyController::Faction::Bad, {0, 0}, ArmyContent::kBadGuyMaxTimeInCombat,
                      RotateGuy::RestDirection::Down, {0.9f, 0.2f, 0.15f, 1}};

engine::ParticleEffect* AddBurst(SceneNode& node, int count, float speed, float size, float lifetime) {
    auto* effect = node.AddComponent<engine::ParticleEffect>();
    effect->burstCount = count;
    effect->speed = speed;
    effect->size = size;
    effect->lifetime = lifetime;
    effect->duration = lifetime;
    return effect;
}

engine::SpriteDisplay* AddSprite(SceneNode& node, Vec2 size, Rgba color) {
    auto* sprite = node.AddComponent<engine::SpriteDisplay>();
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

// Body, collider and force of a soldier: no gravity (the board is seen from the front), no
// spinning, no friction, so crowds slide along the tunnel walls instead of sticking to them.
void AddGuyPhysics(SceneNode& root) {
    auto* body = root.AddComponent<engine::Body2D>();
    body->type = engine::BodyType::Dynamic;
    body->gravityScale = 0.0f;
    body->linearDamping = ArmyContent::kGuyDamping;
    body->mass = ArmyContent::kGuyMass;
    body->fixedRotation = true;
    // Cruising speed and knocks stay far below what could cross a wall in one step: see the
    // tunnelling test and the battle benchmark for why continuous collision stays off.
    body->continuous = false;
    auto* collider = root.AddComponent<engine::CircleCollider2D>();
    collider->radius = ArmyContent::kGuyRadius;
    collider->friction = 0.0f;
    collider->restitution = 0.0f;
    root.AddComponent<engine::ConstantForce2D>();
}

// The figure hops and turns; the sparks play while the soldier touches an enemy.
engine::ParticleEffect* AddGuyFigure(SceneNode& root, const GuyLook& look) {
    SceneNode* figure = root.CreateChild("Figure");
    auto* rotate = figure->AddComponent<RotateGuy>();
    rotate->_hopHeight = 0.12f;
    rotate->_maxRotDegreesPerSecond = 540.0f;
    rotate->_restDir = look.restDir;
    AddSprite(*figure, {0.45f, 0.45f}, look.color);
    SceneNode* sparks = root.CreateChild("CombatSparks");
    sparks->SetLocalPosition({0, 0, -0.05f});
    return AddBurst(*sparks, 4, 1.2f, 0.05f, 0.25f);
}

std::unique_ptr<SceneNode> MakeGuy(const GuyLook& look, GuyPool& pool, BloodSplatPool& splats) {
    ArmyContent::DefineLayers();
    auto root = std::make_unique<SceneNode>(look.name);
    root->SetLayer(engine::Layers::NameToLayer(ArmyContent::kGuyLayer));
    AddGuyPhysics(*root);
    auto* animator = root->AddComponent<GuyAnimator>();
    animator->_animationsMaxDelay = 0.3f;
    animator->_animationsDuration = 0.3f;
    auto* guy = root->AddComponent<GuyController>();
    guy->_pool = &pool;
    guy->_bloodPool = &splats;
    guy->_guyFaction = look.faction;
    guy->_maxSpeed = ArmyContent::kGuyForce;
    guy->_maxTimeInCombat = look.maxTimeInCombat;
    guy->_defaultDir = look.defaultDir;
    guy->_combatEffects.push_back(AddGuyFigure(*root, look));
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
void AddZonePit(SceneNode& zone) {
    const float bottom = -BattleZone::Height * 0.5f + ArmyContent::kZoneBottomSoil;
    const float top = BattleZone::Height * 0.5f + ArmyContent::kZonePitOverTop;
    SceneNode* pit = zone.CreateChild("Pit");
    pit->SetLocalPosition({0, (bottom + top) * 0.5f, 0});
    auto* box = pit->AddComponent<BoxClipper>();
    box->_width = ArmyContent::kZonePitWidth;
    box->_height = top - bottom;
    box->_drawDebugShapes = false;
}

// Walls over the soil beside the pit, the zone's whole height: digging round the side of a zone
// does not get the army past it.
void AddZoneWalls(SceneNode& zone) {
    const float thickness = (BattleZone::Width - ArmyContent::kZonePitWidth) * 0.5f;
    const float x = (BattleZone::Width - thickness) * 0.5f;
    AddStaticBox(zone, "LeftWall", {-x, 0, 0}, {thickness, BattleZone::Height});
    AddStaticBox(zone, "RightWall", {x, 0, 0}, {thickness, BattleZone::Height});
}

// A plank hinged at the top of the pit: raised toward the viewer while the zone holds, swung flat
// over the exit on conquest. The barrier across the exit is a sibling so that the swing (a turn
// about x) never moves a collider.
void AddZoneBridge(SceneNode& zone) {
    const float top = BattleZone::Height * 0.5f;
    SceneNode* barrier = AddStaticBox(zone, "Barrier", {0, top - 0.5f, 0}, {BattleZone::Width, 0.5f});
    SceneNode* bridgeNode = zone.CreateChild("Bridge");
    bridgeNode->SetLocalPosition({0, top - 0.75f, -0.02f});
    auto* bridge = bridgeNode->AddComponent<BattleZoneBridge>();
    bridge->_barriers.push_back(barrier->GetComponent<engine::BoxCollider2D>());
    bridge->_startingDegrees = -80.0f;
    bridge->_targetDegrees = 0.0f;
    bridge->_lowerSeconds = 1.0f;
    bridgeNode->SetLocalRotation(engine::Quat::AngleAxis(bridge->_startingDegrees, {1, 0, 0}));
    SceneNode* plank = bridgeNode->CreateChild("Plank");
    plank->SetLocalPosition({0, 0.75f, 0});
    AddSprite(*plank, {ArmyContent::kZonePitWidth, 1.5f}, {0.55f, 0.35f, 0.2f, 1});
}

// Count of the enemies left, above the rows, and the cleared sign that replaces it.
void AddZoneDisplay(SceneNode& zone, BattleZone& battleZone) {
    SceneNode* displayNode = zone.CreateChild("Display");
    displayNode->SetLocalPosition({0, 3.5f, -0.1f});
    SceneNode* count = displayNode->CreateChild("Count");
    SceneNode* labelNode = count->CreateChild("Remaining");
    auto* label = labelNode->AddComponent<engine::TextLabel>();
    label->fontSize = 120;
    label->color = {1, 1, 1, 1};
    SceneNode* cleared = displayNode->CreateChild("Cleared");
    AddSprite(*cleared, {1.2f, 1.2f}, {0.3f, 0.85f, 0.35f, 1});
    cleared->SetActive(false);
    auto* ui = displayNode->AddComponent<BattleZoneUI>();
    ui->_animationMaxScale = 1.6f;
    ui->_animSeconds = 0.5f;
    ui->_battleZone = &battleZone;
    ui->_remaining = label;
    ui->_zoneCleared = cleared;
}

void AddZoneConquestEffect(SceneNode& zone) {
    SceneNode* node = zone.CreateChild("ConquestEffect");
    node->SetLocalPosition({0, BattleZone::Height * 0.5f - 0.5f, -0.2f});
    auto* trigger = node->AddComponent<BattleZoneTriggerEffect>();
    SceneNode* left = node->CreateChild("Left");
    left->SetLocalPosition({-2, 0, 0});
    SceneNode* right = node->CreateChild("Right");
    right->SetLocalPosition({2, 0, 0});
    trigger->_onZoneConquered.push_back(AddBurst(*left, 30, 4.0f, 0.12f, 1.0f));
    trigger->_onZoneConquered.push_back(AddBurst(*right, 30, 4.0f, 0.12f, 1.0f));
}

} // namespace

void ArmyContent::DefineLayers() {
    const int guy = engine::Layers::Define(kGuyLayer);
    const int spawner = engine::Layers::Define(kSpawnerLayer);
    for (int layer = 0; layer < 16; ++layer) engine::Layers::SetCollides(spawner, layer, layer == guy);
}

void ArmyContent::ConfigurePhysics(engine::PhysicsWorld2D& world) { world.SetContinuousPhysics(false); }

std::unique_ptr<SceneNode> ArmyContent::MakeGoodGuy(GuyPool& army, BloodSplatPool& splats) {
    return MakeGuy(kGoodGuy, army, splats);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBadGuy(GuyPool& enemies, BloodSplatPool& splats) {
    return MakeGuy(kBadGuy, enemies, splats);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBloodSplat() {
    auto root = std::make_unique<SceneNode>("BloodSplat");
    auto* splat = root->AddComponent<BloodSplat>();
    SceneNode* sprite = root->CreateChild("Sprite");
    // Just behind the soldiers, so the living walk over the dead.
    sprite->SetLocalPosition({0, 0, 0.01f});
    splat->_bloodSprite = AddSprite(*sprite, {0.6f, 0.6f}, {1, 1, 1, 1});
    SceneNode* burst = root->CreateChild("Burst");
    burst->SetLocalPosition({0, 0, -0.05f});
    splat->_bloodFX.push_back(AddBurst(*burst, 12, 1.5f, 0.08f, 0.4f));
    return root;
}

std::unique_ptr<SceneNode> ArmyContent::MakeBattleZone(GuyPool& army, GuyPool& enemies) {
    auto root = std::make_unique<SceneNode>("BattleZone");
    auto* zone = root->AddComponent<BattleZone>();
    zone->_maxGuysPerRow = kZoneGuysPerRow;
    zone->_distanceBetweenGuys = kZoneGuySpacing;
    zone->_goodGuys.push_back(&army);
    zone->_badGuys = &enemies;
    zone->_yOffset = 0.0f;
    zone->_engageZoneSize = {BattleZone::Width, BattleZone::Height};
    zone->_targetUpdateFrequenceSeconds = 0.25f;
    AddZonePit(*root);
    AddZoneWalls(*root);
    AddZoneBridge(*root);
    AddZoneDisplay(*root, *zone);
    AddZoneConquestEffect(*root);
    return root;
}

std::unique_ptr<SceneNode> ArmyContent::MakeRecruit(GuyPool& army) {
    DefineLayers();
    auto root = std::make_unique<SceneNode>("Recruit");
    root->SetLayer(engine::Layers::NameToLayer(kSpawnerLayer));
    auto* area = root->AddComponent<engine::CircleCollider2D>();
    area->radius = 0.35f;
    area->isTrigger = true;
    root->AddComponent<Spawner>()->_pool = &army;
    SceneNode* figure = root->CreateChild("Figure");
    AddSprite(*figure, {0.45f, 0.45f}, {0.7f, 0.7f, 0.7f, 1});
    auto* jump = root->AddComponent<SpawnJump>();
    jump->_target = figure;
    jump->_height = 0.15f;
    jump->_duration = 0.2f;
    jump->_minDelay = 0.2f;
    jump->_maxDelay = 1.2f;
    return root;
}

ArmyAssets ArmyContent::MakeAssets(engine::Scene& scene) {
    DefineLayers();
    ArmyAssets assets{std::make_unique<GuyPool>(), std::make_unique<GuyPool>(), std::make_unique<BloodSplatPool>(),
                      std::make_unique<BattleZonePool>()};
    assets.bloodSplats->_goodGuyBloodColor = {0.2f, 0.3f, 0.85f, 1};
    assets.bloodSplats->_badGuyBloodColor = {0.75f, 0.05f, 0.05f, 1};
    assets.goodGuys->SetTemplate(MakeGoodGuy(*assets.goodGuys, *assets.bloodSplats));
    assets.badGuys->SetTemplate(MakeBadGuy(*assets.badGuys, *assets.bloodSplats));
    assets.bloodSplats->SetTemplate(MakeBloodSplat());
    assets.battleZones->SetTemplate(MakeBattleZone(*assets.goodGuys, *assets.badGuys));
    assets.goodGuys->SetScene(&scene);
    assets.badGuys->SetScene(&scene);
    assets.bloodSplats->SetScene(&scene);
    assets.battleZones->SetScene(&scene);
    return assets;
}
