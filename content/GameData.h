#pragma once
// Everything a designer sets, as read from the content files (content/data/*.json, described in
// docs/CONTENT.md): the soil, the army, the battle zone, the sections, the level table, the camera
// and the colours. The builders in content/ turn these records into scene trees; they hold no
// values of their own. Where a component takes designer numbers, the record holds that
// component's own tuning struct, which the builder copies whole: a value is named once, where it
// is used, and the loader fills it.
#include <string>
#include <vector>

#include "army/BattleZone.h"
#include "army/BattleZoneBridge.h"
#include "army/BattleZoneUI.h"
#include "army/GuyAnimator.h"
#include "army/RotateGuy.h"
#include "army/SpawnJump.h"
#include "content/SoundsData.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "feedback/ArmyFollow.h"
#include "feedback/CameraShaker.h"
#include "feedback/PaletteBand.h"
#include "level/AdLevelManager.h"
#include "level/LevelData.h"
#include "level/LevelDataContainer.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/GrassCuttedEffect.h"
#include "terrain/RuntimeCircleClipper.h"

// A burst of particles (grass cut, combat sparks, blood, conquest).
struct BurstData {
    int burstCount = 0;
    float speed = 0;
    float size = 0;
    float lifetime = 0;
    float gravity = 0; // along y, units per second squared
};

struct TerrainData {
    ClippableTerrainTuning soil;         // its columns of blocks are centred on x = 0
    float bottom = 0;                    // world y of the soil's lowest edge
    float grassSize = 0;                 // a tuft's picture, world units
    RuntimeCircleClipperTuning tool;     // the carving tool
    GrassCuttedEffectTuning grassEffect; // grass this near a cut bursts; where the effect finds grass
    BurstData grassBurst;

    float BlockSize() const { return soil._blockSize; }
    float Width() const { return static_cast<float>(soil._resolutionX) * soil._blockSize; }
    float Top() const { return bottom + static_cast<float>(soil._resolutionY) * soil._blockSize; }
    // World position of the terrain node: the soil's lower-left corner.
    engine::Vec2 Origin() const { return {-Width() * 0.5f, bottom}; }
};

struct FactionData {
    float maxTimeInCombat = 0;
};

struct SoldierData {
    float radius = 0;
    float mass = 0;
    float linearDamping = 0;
    float maxSpeed = 0; // the steering force; cruising speed = maxSpeed / (mass x damping)
    float figureSize = 0;
    RotateGuyTuning figure;
    GuyAnimatorTuning animation;
    BurstData combatSparks;
    FactionData good;
    FactionData bad;
};

struct SplatData {
    float size = 0;
    BurstData burst;
};

struct RecruitData {
    float triggerRadius = 0;
    float spacing = 0; // between the recruits of one spawner, in rows
    SpawnJumpTuning jump;
};

struct ArmyData {
    SoldierData soldier;
    SplatData splat;
    RecruitData recruit;
};

struct ZoneData {
    // The carved pit; the walls stand beside it.
    float pitWidth = 0;
    float bottomSoil = 0; // soil left under the pit, dug through by the player
    float pitOverTop = 0; // the pit reaches this far into the piece above
    BattleZoneTuning battleZone;
    BattleZoneBridgeTuning bridge; // over the exit
    // The count above the rows.
    float displayHeight = 0;
    BattleZoneUITuning display;
    BurstData conquestBurst;
};

struct CircleData {
    engine::Vec2 centre;
    float radius = 0;

    bool operator==(const CircleData&) const = default;
};

struct BoxData {
    engine::Vec2 centre;
    float width = 0;
    float height = 0;
    float rotationDegrees = 0;

    bool operator==(const BoxData&) const = default;
};

// A group of recruits standing in rows round a point.
struct SpawnerData {
    engine::Vec2 position;
    int count = 0;

    bool operator==(const SpawnerData&) const = default;
};

struct SectionData {
    std::string name;
    float height = 0;
    std::vector<CircleData> circles;
    std::vector<BoxData> boxes;
    std::vector<SpawnerData> spawners;
    float weight = 1.0f; // how often the level builder picks it, against the other templates
    int firstLevel = 2;  // the first level it may be picked for

    bool operator==(const SectionData&) const = default;

    int Recruits() const {
        int total = 0;
        for (const SpawnerData& s : spawners)
            total += s.count;
        return total;
    }
};

// The cave below the level column where the army starts.
struct StartData {
    float y = 0;
    float radius = 0;
    float armyRadius = 0;
    int army = 0;
    // How far above the starting cave's floor the first section of a level may hold its first
    // recruits (the highest one of its lowest spawner), so that the start's picture shows both on
    // every screen shape.
    float firstRecruitsReach = 0;

    float Floor() const { return y - radius; }
};

struct SectionsData {
    StartData start;
    SectionData tutorial;
    SectionData advertStart; // the advert level's first section: a cave for the army to start in
    std::vector<SectionData> templates;
    AdLevelManagerTuning advert; // the advert level's shape

    const SectionData* Find(const std::string& name) const {
        for (const SectionData& s : templates)
            if (s.name == name)
                return &s;
        return nullptr;
    }
};

struct LevelsData {
    std::vector<LevelDataContainer> table; // one row per run of levels, searched in order
    LevelData defaultData;                 // every level beyond the table
};

struct CameraData {
    float distance = 0;       // from the soil's front face
    ArmyFollowTuning follow;  // its _distance: the camera rides that far above the army's front
    float startAboveCave = 0; // the camera starts this far above the follow distance over the starting cave
    float frameWidth = 0;     // units across that always fit the screen's width
    float frameMinHeight = 0; // units of field always shown below the top bar
    CameraShakerSettings shaker;
    engine::Vec3 maximumTranslationShake{};
    engine::Vec3 maximumAngularShake{};
};

struct ColoursData {
    // The setting of the first levels; `bands` changes it for later runs of levels.
    engine::Rgba soil{};
    engine::Rgba sky{};
    engine::Rgba grass{};
    engine::Rgba goodGuy{};
    engine::Rgba badGuy{};
    engine::Rgba recruit{};
    engine::Rgba goodGuyBlood{};
    engine::Rgba badGuyBlood{};
    engine::Rgba zoneWall{};
    engine::Rgba bridge{};
    engine::Rgba cleared{};
    engine::Rgba flag{};
    std::vector<PaletteBand> bands; // from level 2 on, in order of their first levels

    // Every band of the setting, the first levels' first.
    std::vector<PaletteBand> AllBands() const {
        std::vector<PaletteBand> all{{1, soil, sky, zoneWall, grass}};
        all.insert(all.end(), bands.begin(), bands.end());
        return all;
    }
};

struct GameData {
    TerrainData terrain;
    ArmyData army;
    ZoneData zone;
    SectionsData sections;
    LevelsData levels;
    CameraData camera;
    ColoursData colours;
    SoundsData sounds;
};
