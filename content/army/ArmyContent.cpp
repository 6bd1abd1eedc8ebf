#include "content/army/ArmyContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "army/BattleZone.h"
#include "army/BloodSplat.h"
#include "army/GuyAnimator.h"
#include "army/GuyController.h"
#include "army/RotateGuy.h"
#include "army/SpawnJump.h"
#include "army/Spawner.h"
#include "content/army/ContentParts.h"
#include "content/army/ZoneContent.h"
#include "content/art/FieldArt.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"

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
    return {"GoodGuy",
            GuyController::Faction::Good,
            {0, 1},
            data.army.soldier.good.maxTimeInCombat,
            RotateGuy::RestDirection::Up,
            data.colours.goodGuy};
}

// Soldiers are drawn nearer than the soil's face, its grass and the zones' bridges (ZoneContent),
// so they stay visible on a bridge and under it.
constexpr float kGuyDrawnNearer = 0.06f;

GuyLook BadGuyLook(const GameData& data) {
    return {"BadGuy",
            GuyController::Faction::Bad,
            {0, 0},
            data.army.soldier.bad.maxTimeInCombat,
            RotateGuy::RestDirection::Down,
            data.colours.badGuy};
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
    ContentParts::Tune(*rotate, soldier.figure);
    rotate->_restDir = look.restDir;
    engine::SpriteDisplay* picture = ContentParts::AddSprite(
        *figure, {soldier.figureSize, soldier.figureSize}, look.color,
        look.faction == GuyController::Faction::Bad ? FieldArt::EnemySoldier() : FieldArt::Soldier());
    picture->sortNearer = kGuyDrawnNearer;
    SceneNode* sparks = root.CreateChild("CombatSparks");
    sparks->SetLocalPosition({0, 0, -0.05f});
    return ContentParts::AddBurst(*sparks, soldier.combatSparks);
}

std::unique_ptr<SceneNode> MakeGuy(const GuyLook& look, GuyPool& pool, BloodSplatPool& splats,
                                   const SoldierData& soldier) {
    ArmyContent::DefineLayers();
    auto root = std::make_unique<SceneNode>(look.name);
    root->SetLayer(engine::Layers::NameToLayer(ArmyContent::kGuyLayer));
    AddGuyPhysics(*root, soldier);
    auto* animator = root->AddComponent<GuyAnimator>();
    ContentParts::Tune(*animator, soldier.animation);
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

} // namespace

void ArmyContent::DefineLayers() {
    const int guy = engine::Layers::Define(kGuyLayer);
    const int spawner = engine::Layers::Define(kSpawnerLayer);
    for (int layer = 0; layer < 16; ++layer)
        engine::Layers::SetCollides(spawner, layer, layer == guy);
}

void ArmyContent::ConfigurePhysics(engine::PhysicsWorld2D& world) {
    world.SetContinuousPhysics(false);
}

std::unique_ptr<SceneNode> ArmyContent::MakeGoodGuy(GuyPool& army, BloodSplatPool& splats,
                                                    const GameData& data) {
    return MakeGuy(GoodGuyLook(data), army, splats, data.army.soldier);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBadGuy(GuyPool& enemies, BloodSplatPool& splats,
                                                   const GameData& data) {
    return MakeGuy(BadGuyLook(data), enemies, splats, data.army.soldier);
}

std::unique_ptr<SceneNode> ArmyContent::MakeBloodSplat(const GameData& data) {
    auto root = std::make_unique<SceneNode>("BloodSplat");
    auto* splat = root->AddComponent<BloodSplat>();
    SceneNode* sprite = root->CreateChild("Sprite");
    // Just behind the soldiers, so the living walk over the dead.
    sprite->SetLocalPosition({0, 0, 0.01f});
    splat->_bloodSprite = ContentParts::AddSprite(*sprite, {data.army.splat.size, data.army.splat.size},
                                                  {1, 1, 1, 1}, FieldArt::Splat());
    SceneNode* burst = root->CreateChild("Burst");
    burst->SetLocalPosition({0, 0, -0.05f});
    splat->_bloodFX.push_back(ContentParts::AddBurst(*burst, data.army.splat.burst));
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
    ContentParts::AddSprite(*figure, {data.army.soldier.figureSize, data.army.soldier.figureSize},
                            data.colours.recruit, FieldArt::Soldier());
    auto* jump = root->AddComponent<SpawnJump>();
    jump->_target = figure;
    ContentParts::Tune(*jump, r.jump);
    return root;
}

ArmyAssets ArmyContent::MakeAssets(engine::Scene& scene, const GameData& data) {
    DefineLayers();
    // Whoever builds the army builds its world: the game, the army's test fixtures and the
    // benchmarks all get the physics settings from here, so they cannot drift apart.
    ConfigurePhysics(scene.Physics());
    ArmyAssets assets{std::make_unique<GuyPool>(), std::make_unique<GuyPool>(),
                      std::make_unique<BloodSplatPool>(), std::make_unique<BattleZonePool>()};
    assets.bloodSplats->_goodGuyBloodColor = data.colours.goodGuyBlood;
    assets.bloodSplats->_badGuyBloodColor = data.colours.badGuyBlood;
    assets.goodGuys->SetTemplate(MakeGoodGuy(*assets.goodGuys, *assets.bloodSplats, data));
    assets.badGuys->SetTemplate(MakeBadGuy(*assets.badGuys, *assets.bloodSplats, data));
    assets.bloodSplats->SetTemplate(MakeBloodSplat(data));
    assets.battleZones->SetTemplate(ZoneContent::MakeBattleZone(*assets.goodGuys, *assets.badGuys, data));
    assets.goodGuys->SetScene(&scene);
    assets.badGuys->SetScene(&scene);
    assets.bloodSplats->SetScene(&scene);
    assets.battleZones->SetScene(&scene);
    return assets;
}
