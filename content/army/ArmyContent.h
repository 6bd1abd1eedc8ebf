#pragma once
// Designer data of the army: the soldier templates of both factions, the blood splat, the battle
// zone (pit, walls, bridge, barriers, display, conquest effect), the recruit waiting in a spawn
// zone, and the pool assets that hand them out.
//
// Scale of things: a soldier is a circle of radius 0.2 (a tunnel one unit wide takes two abreast
// with room to flow), mass 1, pushing with a force of 10 against a damping of 4, so it cruises at
// 2.5 units per second. A knock (impulse 1.25) adds 1.25 units per second. Soldiers survive about
// a second of contact with one enemy (the player's a little longer), so a fight between two lasts
// a second or two and a crowded melee goes faster.
//
// Wiring order: ArmyContent::MakeAssets(scene) defines the physics layers, creates the four pools
// and gives each its template; the templates already point at the right pools.
#include <memory>

#include "army/BattleZonePool.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

struct ArmyAssets {
    std::unique_ptr<GuyPool> goodGuys;            // the player's army (faction Good)
    std::unique_ptr<GuyPool> badGuys;             // the enemies of the battle zones (faction Bad)
    std::unique_ptr<BloodSplatPool> bloodSplats;
    std::unique_ptr<BattleZonePool> battleZones;  // ordinary zones; the final zone is a copy of its template
};

class ArmyContent {
public:
    // Physics layer names. Soldiers are on "Guy"; recruits' trigger areas are on "Spawner", which
    // only soldiers can enter.
    static constexpr const char* kGuyLayer = "Guy";
    static constexpr const char* kSpawnerLayer = "Spawner";

    // --- designer values shared by the templates ---
    static constexpr float kGuyRadius = 0.2f;
    static constexpr float kGuyMass = 1.0f;
    static constexpr float kGuyDamping = 4.0f;
    static constexpr float kGuyForce = 10.0f; // cruising speed = force / (mass * damping)
    static constexpr float kGoodGuyMaxTimeInCombat = 1.2f;
    static constexpr float kBadGuyMaxTimeInCombat = 1.0f;
    // The carved pit; the walls stand beside it.
    static constexpr float kZonePitWidth = 5.9f;
    static constexpr float kZoneBottomSoil = 1.1f; // soil left under the pit, dug through by the player
    static constexpr float kZonePitOverTop = 0.1f; // the pit reaches this far into the piece above
    static constexpr float kZoneGuySpacing = 0.5f;
    static constexpr int kZoneGuysPerRow = 10;

    // Defines "Guy" and "Spawner" and their collision rules; idempotent.
    static void DefineLayers();
    // The physics settings the army is tuned for: continuous collision off (soldiers are slow and
    // round enough not to need it; see the tunnelling test and the battle benchmark).
    static void ConfigurePhysics(engine::PhysicsWorld2D& world);

    // Templates (node trees outside any scene). The pools passed in are the ones the copies use.
    static std::unique_ptr<engine::SceneNode> MakeGoodGuy(GuyPool& army, BloodSplatPool& splats);
    static std::unique_ptr<engine::SceneNode> MakeBadGuy(GuyPool& enemies, BloodSplatPool& splats);
    static std::unique_ptr<engine::SceneNode> MakeBloodSplat();
    // A zone Width x Height centred on its origin; its enemies come from `enemies`, and the guys of
    // `army` engage in it.
    static std::unique_ptr<engine::SceneNode> MakeBattleZone(GuyPool& army, GuyPool& enemies);
    // A recruit for a spawn zone: a trigger area that releases one guy of `army`.
    static std::unique_ptr<engine::SceneNode> MakeRecruit(GuyPool& army);

    // The four pools with their templates, creating their objects in `scene`.
    static ArmyAssets MakeAssets(engine::Scene& scene);
};
