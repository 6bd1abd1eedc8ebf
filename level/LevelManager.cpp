#include "level/LevelManager.h"

#include <algorithm>
#include <string>

#include "army/BattleZone.h"
#include "army/BattleZonePool.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneNode.h"
#include "level/ISectionManager.h"
#include "level/Section.h"
#include "terrain/ClippableTerrain.h"

LevelManager::LevelManager(const LevelManager& other)
    : ABattleZoneSource(other), _terrain(other._terrain), _battleZonePool(other._battleZonePool),
      _initialSection(other._initialSection), _finalZone(other._finalZone), _beginLevelPos(other._beginLevelPos) {}

void LevelManager::OnCreate() { _manager = GetComponent<ISectionManager>(); }

void LevelManager::ResetLevel(int playerLevel) {
    _battleZonePool->ReturnAllPooled();
    _terrain->ResetBlocks();
    if (_initialSection) _initialSection->Clip(*_terrain);
    _battleZones.clear();
    if (playerLevel == _previousLevel) return;
    _previousLevel = playerLevel;
    _manager->Return(_sections);
    _sections.clear();
    _manager->GetSections(playerLevel, _sections);
    if (_sections.empty()) engine::Log::Error(kEmptySectionsError, this);
}

int LevelManager::ArmyFor(int playerLevel, int contentArmy) {
    return _manager ? _manager->GetLevelData(playerLevel).Army(contentArmy) : contentArmy;
}

void LevelManager::BuildLevel(int playerLevel, int initialGoodGuysCount) {
    BeginLevel(playerLevel, initialGoodGuysCount);
    while (!BuildNextPiece()) {
    }
}

void LevelManager::BeginLevel(int playerLevel, int initialGoodGuysCount) {
    ResetLevel(playerLevel);
    _data = _manager->GetLevelData(playerLevel);
    _army = initialGoodGuysCount;
    const std::size_t needed = static_cast<std::size_t>(std::max(0, _data.SectionsCount()));
    if (!_sections.empty() && _sections.size() < needed) {
        engine::Log::Error("The section supply gave " + std::to_string(_sections.size()) + " sections for a level of " +
                               std::to_string(needed) + "; the missing slots stay empty.",
                           this);
    }
    _y = 0.0f;
    _zoneIndex = 0;
    _sectionIndex = 0;
    _recruits = 0;
}

bool LevelManager::BuildNextPiece() {
    if (LevelComplete()) return true;
    if (_sectionIndex < _data.InterSectionsCount()) {
        const std::size_t index = static_cast<std::size_t>(_zoneIndex * _data.InterSectionsCount() + _sectionIndex);
        ++_sectionIndex;
        // A supply that fell short leaves the slot out rather than reading past the list.
        if (index < _sections.size()) {
            _recruits += PlaceSection(*_sections[index], _y);
            return false;
        }
        return BuildNextPiece();
    }
    PlaceZone();
    ++_zoneIndex;
    _sectionIndex = 0;
    _recruits = 0;
    return LevelComplete();
}

void LevelManager::PlaceZone() {
    BattleZone* zone = TakeZone(_zoneIndex == _data.BattleZonesCount() - 1);
    _y += BattleZone::Height * 0.5f;
    zone->Node().SetPosition(GetPos(_y));
    const int enemies = _data.ZoneEnemies(_zoneIndex, _recruits, _army);
    zone->Init(enemies, *_terrain);
    _battleZones.push_back(zone);
    _y += BattleZone::Height * 0.5f;
}

int LevelManager::PlaceSection(Section& section, float& y) {
    section.Node().SetActive(true);
    y += section.Height() * 0.5f;
    section.Node().SetPosition(GetPos(y));
    section.Clip(*_terrain);
    section.ResetSpawnZones();
    y += section.Height() * 0.5f;
    return section.NeutralGuyCount();
}

BattleZone* LevelManager::TakeZone(bool last) { return last ? _finalZone.Get() : _battleZonePool->Get(); }
