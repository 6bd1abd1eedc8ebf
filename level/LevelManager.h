#pragma once
// Builds the level for a player level: restores the soil, cuts the fixed starting section, takes
// the level's sections from the section supply on the same node, stacks them and the level's
// battle zones along +y from y = 0 (each piece centred on its slot, no gaps), cuts every
// section's shapes, re-arms its recruits and fills every zone with enemies.
//
// A zone's enemies come from the level's data (LevelData::ZoneEnemies): by default the recruits
// of the sections just before it plus i times the reinforcement (the starting army / 1.25),
// capped at 100; zone 0 gets no reinforcement.
// Rebuilding the same player level keeps the same sections; only a new level asks the supply.
//
// A level can also be built in pieces: BeginLevel restores the soil and cuts the starting
// section, then each BuildNextPiece places one section or one zone. The play state builds one
// piece a frame, so no frame pays for a whole level (the soil's colliders and grass of every
// piece cost the physics a rebuild on the next step). BuildLevel is the same sequence at once,
// so both ways give the same level.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelData.h"

class BattleZone;
class BattleZonePool;
class ClippableTerrain;
class ISectionManager;
class Section;

class LevelManager : public ABattleZoneSource {
    ENGINE_COMPONENT(LevelManager)
public:
    static constexpr int kMaxEnemiesPerZone = EnemyCurve::kMaxEnemiesPerZone;
    static constexpr const char* kEmptySectionsError = "Empty sections!";

    // --- designer values ---
    engine::Ref<ClippableTerrain> _terrain;
    BattleZonePool* _battleZonePool = nullptr;
    engine::Ref<Section> _initialSection; // placed in the scene; cut before every level, never moved
    engine::Ref<BattleZone> _finalZone;   // ends every level
    engine::Vec3 _beginLevelPos{};        // x and z of every placed piece

    LevelManager() = default;
    // A copy has the designer values and builds levels of its own.
    LevelManager(const LevelManager& other);

    void BuildLevel(int playerLevel, int initialGoodGuysCount);
    // The army `playerLevel` starts with: its level data's, or `contentArmy` when it sets none.
    int ArmyFor(int playerLevel, int contentArmy);
    void BeginLevel(int playerLevel, int initialGoodGuysCount);
    // Places the next section or zone of the level begun; true once the level is complete.
    bool BuildNextPiece();
    bool LevelComplete() const { return _zoneIndex >= _data.BattleZonesCount(); }

    // The level's zones, lowest first; a live view.
    const std::vector<BattleZone*>& BattleZones() const override { return _battleZones; }
    // The level's sections in placement order; a live view.
    const std::vector<Section*>& Sections() const { return _sections; }

protected:
    void OnCreate() override;

private:
    void ResetLevel(int playerLevel);
    engine::Vec3 GetPos(float yOffset) const { return {_beginLevelPos.x, yOffset, _beginLevelPos.z}; }
    // Places, cuts and re-arms one section centred above `y`; returns its recruits.
    int PlaceSection(Section& section, float& y);
    void PlaceZone();
    BattleZone* TakeZone(bool last);

    // The level being built, piece by piece.
    LevelData _data{0, 0};
    int _army = 0; // the army the level starts with
    float _y = 0.0f;      // running coordinate of the stack
    int _zoneIndex = 0;   // group being built
    int _sectionIndex = 0; // next section of that group
    int _recruits = 0;    // recruits of the group's sections placed so far

    ISectionManager* _manager = nullptr;
    std::vector<Section*> _sections;
    std::vector<BattleZone*> _battleZones;
    int _previousLevel = -1;
};
