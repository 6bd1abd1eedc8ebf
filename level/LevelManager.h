#pragma once
// The game's levels: describes each player level from the section supply on the same node (its
// level table and section picks) and has the LevelAssembler build it.
//
// A described level stacks along +y from y = 0, each piece centred on its slot, no gaps: the
// level table's groups, each InterSectionsCount sections followed by one zone. A zone's enemies
// come from the level's data (LevelData::ZoneEnemies): by default the recruits of the sections
// just before it plus i times the reinforcement (the starting army / 1.25), capped at 100; zone 0
// gets no reinforcement. Rebuilding the same player level
// keeps the same sections; only a new level asks the supply.
//
// A level is built in pieces: BeginLevel takes the level's pools back, restores the soil and cuts
// the starting section, then each BuildNextPiece places one section or one zone. The play state
// builds one piece a frame, so no frame pays for a whole level (the soil's colliders and grass of
// every piece cost the physics a rebuild on the next step). BuildLevel is the same sequence at
// once, so both ways give the same level. BeginLevel with a description builds a level made by
// hand: its sections are taken from the supply by template name.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"
#include "level/LevelData.h"
#include "level/LevelDescription.h"

class BattleZone;
class BattleZonePool;
class ClippableTerrain;
class ISectionManager;
class Section;

// The designer values of LevelManager, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind.
struct LevelManagerSettings {
    engine::Ref<ClippableTerrain> _terrain;
    BattleZonePool* _battleZonePool = nullptr;
    engine::Ref<Section> _initialSection; // placed in the scene; cut before every level, never moved
    engine::Ref<BattleZone> _finalZone;   // ends every level
    engine::Vec3 _beginLevelPos{};        // x and z of every placed piece
    LevelPools _levelPools;               // taken back at every level start, the zones after them
    const GuyPool* _army = nullptr;       // the armies the level's end is judged by
    const GuyPool* _enemies = nullptr;
    // A level made by hand that every start builds instead of the table's (none: the table).
    std::optional<LevelDescription> _fixedLevel;

    bool operator==(const LevelManagerSettings&) const = default;
};

class LevelManager : public ABattleZoneSource, public LevelManagerSettings {
    ENGINE_COMPONENT(LevelManager)
public:
    static constexpr int kMaxEnemiesPerZone = EnemyCurve::kMaxEnemiesPerZone;
    static constexpr const char* kEmptySectionsError = "Empty sections!";

    // --- designer values (LevelManagerSettings) ---
    using Settings = LevelManagerSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    LevelManager() = default;
    // A copy has the designer values and builds levels of its own.
    LevelManager(const LevelManager& other);

    void BuildLevel(int playerLevel, int initialGoodGuysCount);
    // The army `playerLevel` starts with: its level data's, or `contentArmy` when it sets none.
    int ArmyFor(int playerLevel, int contentArmy);
    void BeginLevel(int playerLevel, int initialGoodGuysCount);
    // A level made by hand: its sections come from the supply by their template's name.
    void BeginLevel(const LevelDescription& description);
    // Places the next section or zone of the level begun; true once the level is complete.
    bool BuildNextPiece() { return _assembler.BuildNextPiece(); }
    bool LevelComplete() const { return _assembler.Complete(); }
    // One tick of play (LevelAssembler::Step).
    std::optional<LevelOutcome> Step(float dt, float stallSeconds) {
        return _assembler.Step(dt, stallSeconds);
    }

    // The description of the player level with these sections (in placement order).
    LevelDescription Describe(int playerLevel, int initialGoodGuysCount,
                              const std::vector<Section*>& sections);

    // The level's zones, lowest first; a live view.
    const std::vector<BattleZone*>& BattleZones() const override { return _assembler.BattleZones(); }
    // The level's sections in placement order; a live view.
    const std::vector<Section*>& Sections() const { return _sections; }
    LevelAssembler& Assembler() override { return _assembler; }
    const LevelAssembler& Assembler() const { return _assembler; }

protected:
    void OnCreate() override;

private:
    void WireSite();
    void ReturnSections();
    void TakeSections(int playerLevel);

    ISectionManager* _manager = nullptr;
    std::vector<Section*> _sections;
    int _previousLevel = -1;
    LevelAssembler _assembler;
};
