#pragma once
// Builds the army from its designer data (ArmyData, ColoursData in content/data): the soldier
// templates of both factions, the blood splat, the recruit waiting in a spawn zone, the physics
// layers and world settings they need, and the pool assets that hand them out, the battle zones'
// among them (their template: ZoneContent). Why the shipped values are what they are is told in
// docs/CONTENT.md.
//
// Wiring order: ArmyContent::MakeAssets(scene) defines the physics layers, configures the scene's
// physics world, creates the four pools and gives each its template; the templates already point
// at the right pools.
#include <memory>

#include "army/BattleZonePool.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "content/GameData.h"
#include "content/loading/ShippedContent.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

struct ArmyAssets {
    std::unique_ptr<GuyPool> goodGuys; // the player's army (faction Good)
    std::unique_ptr<GuyPool> badGuys;  // the enemies of the battle zones (faction Bad)
    std::unique_ptr<BloodSplatPool> bloodSplats;
    std::unique_ptr<BattleZonePool> battleZones; // ordinary zones; the final zone is a copy of its template
};

class ArmyContent {
public:
    // Physics layer names. Soldiers are on "Guy"; recruits' trigger areas are on "Spawner", which
    // only soldiers can enter.
    static constexpr const char* kGuyLayer = "Guy";
    static constexpr const char* kSpawnerLayer = "Spawner";

    // Defines "Guy" and "Spawner" and their collision rules; idempotent.
    static void DefineLayers();
    // The physics settings the army is tuned for: continuous collision off (soldiers are slow and
    // round enough not to need it; see the tunnelling test and the battle benchmark). MakeAssets
    // applies them to its scene's world; this is the only place that configures the world.
    static void ConfigurePhysics(engine::PhysicsWorld2D& world);

    // Templates (node trees outside any scene). The pools passed in are the ones the copies use.
    static std::unique_ptr<engine::SceneNode> MakeGoodGuy(GuyPool& army, BloodSplatPool& splats,
                                                          const GameData& data);
    static std::unique_ptr<engine::SceneNode> MakeBadGuy(GuyPool& enemies, BloodSplatPool& splats,
                                                         const GameData& data);
    static std::unique_ptr<engine::SceneNode> MakeBloodSplat(const GameData& data);
    // A recruit for a spawn zone: a trigger area that releases one guy of `army`.
    static std::unique_ptr<engine::SceneNode> MakeRecruit(GuyPool& army,
                                                          const GameData& data = ShippedContent::Data());

    // The four pools with their templates, creating their objects in `scene`.
    static ArmyAssets MakeAssets(engine::Scene& scene, const GameData& data = ShippedContent::Data());
};
