#include "level/AdLevelManager.h"

#include <vector>

#include "army/BattleZone.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "army/GuySpawn.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "level/Section.h"
#include "terrain/ClippableTerrain.h"

AdLevelManager::AdLevelManager(const AdLevelManager& other)
    : ABattleZoneSource(other), AdLevelManagerSettings(other) {}

void AdLevelManager::OnCreate() {
    _battleZones.clear();
    if (_battleZoneTemplate) {
        for (int i = 0; i < _battleZoneCount; ++i)
            _battleZones.push_back(GetScene()->Instantiate(*_battleZoneTemplate));
    }
    _battleZoneHeight = BattleZone::Height;
    // Every advert section has the height of the first template.
    _sectionHeight = _sectionTemplates.empty() ? 0.0f : _sectionTemplates.front()->Height();
    LevelAssembler::Site& site = _assembler.GetSite();
    site.terrain = _terrain;
    site.origin = _beginLevelPos;
    // Stragglers of a stalled army are still handed out; a new level starts without them.
    site.pools.Add(_guys);
    site.pools.Add(_blood);
    site.pools.Add(_badGuys);
    site.army = _guys;
    site.enemies = _badGuys;
}

void AdLevelManager::OnStart() {
    CreateSections();
    Describe();
    Restart();
    // Nothing has been shown yet at start-up: the first level is built whole before its first frame.
    _assembler.BuildLevel();
}

void AdLevelManager::CreateSections() {
    _sections.clear();
    if (_sectionTemplates.empty()) {
        engine::Log::Error("AdLevelManager has no section templates.", this);
        return;
    }
    const int count = _battleZoneCount * _betweenSectionsCount;
    for (int i = 0; i < count; ++i) {
        Section* section = GetNextSection();
        _sections.push_back(section);
        section->Node().SetActive(true);
    }
}

Section* AdLevelManager::GetNextSection() {
    Section* section =
        GetScene()->Instantiate(*_sectionTemplates[static_cast<std::size_t>(_currentSectionIndex)]);
    _currentSectionIndex = (_currentSectionIndex + 1) % static_cast<int>(_sectionTemplates.size());
    return section;
}

// Groups of _betweenSectionsCount sections of height h, each followed by its zone; all the
// sections are cut before the first zone is filled.
void AdLevelManager::Describe() {
    _description = {};
    std::size_t next = 0;
    for (std::size_t i = 0; i < _battleZones.size(); ++i) {
        for (int j = 0; j < _betweenSectionsCount && next < _sections.size(); ++j, ++next) {
            const Section& section = *_sections[next];
            _description.StackSection(section.Node().Name(), _sectionHeight, section.NeutralGuyCount());
        }
        _description.StackZone(_battleZoneBadGuysCount);
    }
    _description.SectionsFirst();
}

void AdLevelManager::Restart() {
    _assembler.ReturnPools();
    _currentSectionIndex = 0;
    BeginCurrentLevel(); // the rest, one piece a frame (OnFrame)
    SpawnArmy();
    if (engine::SceneNode* screen = _deathScreen.Get())
        screen->SetActive(false);
}

void AdLevelManager::SpawnArmy() {
    engine::SceneNode* spawns = _debugSpawns.Get();
    if (!spawns)
        return;
    std::vector<GuySpawn*> points;
    spawns->GetComponentsInChildren<GuySpawn>(points);
    for (GuySpawn* point : points)
        point->Spawn();
}

void AdLevelManager::NewLevel() {
    ResetCurrentLevel();
}

void AdLevelManager::ResetCurrentLevel() {
    BeginCurrentLevel();
    _assembler.BuildLevel();
}

void AdLevelManager::BeginCurrentLevel() {
    _assembler.Begin(_description, _sections, _battleZones);
    _assembler.PlaceAll();
    _assembler.ResetSoil();
    _assembler.BuildNextPiece(); // the first section holds the army's cave
}

void AdLevelManager::OnFrame() {
    const std::optional<LevelOutcome> outcome = _assembler.Step(Time().deltaTime, _stalledArmySeconds);
    if (outcome && !outcome->won) {
        if (engine::SceneNode* screen = _deathScreen.Get())
            screen->SetActive(true);
    }
}
