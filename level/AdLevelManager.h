#pragma once
// The advert mode's level: one fixed layout, described once and built by the LevelAssembler, of
// sections made from the designer's templates in turn and _battleZoneCount zones with the same
// number of enemies each. A death screen appears when the level is lost (LevelEndRule: the army
// gone, or what is left of a beaten army went _stalledArmySeconds without anything that could
// move it on); Restart clears the field and re-cuts, re-arms and re-fills the same level.
//
// Restart builds in pieces, as the game's play state does: the soil and the first section (the
// army's cave) at once, then one section or zone a frame, so no frame pays for the whole level;
// the death screen waits for the complete level. Start-up, NewLevel and ResetCurrentLevel build
// at once.
//
// Layout: sections share one height h (that of the first template), the stack starts at y = 0,
// every group of _betweenSectionsCount sections is followed by its zone, each piece centred on
// its slot, as the normal level builder does; every section is cut before the first zone.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"
#include "level/LevelDescription.h"

namespace engine {
class SceneNode;
}
class BattleZone;
class BloodSplatPool;
class ClippableTerrain;
class GuyPool;
class Section;

// The designer values of AdLevelManager, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them (the advert level's shape)...
struct AdLevelManagerTuning {
    int _battleZoneBadGuysCount = 0;
    int _battleZoneCount = 1; // 1 to 10
    int _betweenSectionsCount = 1;
    float _stalledArmySeconds = 10.0f; // a beaten army left standing still this long is dead

    bool operator==(const AdLevelManagerTuning&) const = default;
};

// ... and with them what the level is built from and where.
struct AdLevelManagerSettings : AdLevelManagerTuning {
    engine::Ref<engine::SceneNode> _deathScreen;
    GuyPool* _guys = nullptr;
    GuyPool* _badGuys = nullptr;
    engine::Ref<engine::SceneNode> _debugSpawns; // parent of the GuySpawn points of the army
    BloodSplatPool* _blood = nullptr;
    std::vector<Section*> _sectionTemplates; // used in turn, wrapping around
    engine::Ref<ClippableTerrain> _terrain;
    BattleZone* _battleZoneTemplate = nullptr;
    engine::Vec3 _beginLevelPos{};

    bool operator==(const AdLevelManagerSettings&) const = default;
};

class AdLevelManager : public ABattleZoneSource, public AdLevelManagerSettings {
    ENGINE_COMPONENT(AdLevelManager)
public:
    // --- designer values (AdLevelManagerSettings) ---
    using Settings = AdLevelManagerSettings;
    using Tuning = AdLevelManagerTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    AdLevelManager() = default;
    // A copy has the designer values and builds a level of its own.
    AdLevelManager(const AdLevelManager& other);

    void Restart();
    void NewLevel();
    void ResetCurrentLevel();
    // False while Restart is still building the level's pieces.
    bool LevelComplete() const { return _assembler.Complete(); }

    const std::vector<BattleZone*>& BattleZones() const override { return _assembler.BattleZones(); }
    const std::vector<Section*>& Sections() const { return _assembler.Sections(); }
    float SectionHeight() const { return _sectionHeight; }
    // The one level, as data (after start-up).
    const LevelDescription& Description() const { return _description; }
    LevelAssembler& Assembler() override { return _assembler; }
    const LevelAssembler& Assembler() const { return _assembler; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Section* GetNextSection();
    void CreateSections();
    void SpawnArmy();
    void Describe();
    void BeginCurrentLevel();

    std::vector<BattleZone*> _battleZones;
    std::vector<Section*> _sections;
    float _sectionHeight = 0.0f;
    float _battleZoneHeight = 0.0f;
    int _currentSectionIndex = 0;
    LevelDescription _description;
    LevelAssembler _assembler;
};
