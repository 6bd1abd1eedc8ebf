#include "level/AdLevelManager.h"

#include <vector>

#include "army/BattleZone.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "army/GuySpawn.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "feedback/ArmyFollow.h"
#include "level/Section.h"
#include "terrain/ClippableTerrain.h"

AdLevelManager::AdLevelManager(const AdLevelManager& other)
    : ABattleZoneSource(other), camera(other.camera), _deathScreen(other._deathScreen), _guys(other._guys),
      _badGuys(other._badGuys), _debugSpawns(other._debugSpawns), _blood(other._blood),
      _battleZoneBadGuysCount(other._battleZoneBadGuysCount), _sectionTemplates(other._sectionTemplates),
      _terrain(other._terrain), _battleZoneTemplate(other._battleZoneTemplate),
      _battleZoneCount(other._battleZoneCount), _betweenSectionsCount(other._betweenSectionsCount),
      _beginLevelPos(other._beginLevelPos) {}

void AdLevelManager::OnCreate() {
    _battleZones.clear();
    if (_battleZoneTemplate) {
        for (int i = 0; i < _battleZoneCount; ++i) _battleZones.push_back(GetScene()->Instantiate(*_battleZoneTemplate));
    }
    _battleZoneHeight = BattleZone::Height;
    // Every advert section has the height of the first template.
    _sectionHeight = _sectionTemplates.empty() ? 0.0f : _sectionTemplates.front()->Height();
    // There is no level manager in this mode: the camera follows these zones.
    if (ArmyFollow* follow = camera.Get()) follow->_levelManager = this;
}

void AdLevelManager::OnStart() {
    CreateSections();
    Restart();
    // Nothing has been shown yet at start-up: the first level is built whole before its first frame.
    while (!BuildNextPiece()) {
    }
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
    Section* section = GetScene()->Instantiate(*_sectionTemplates[static_cast<std::size_t>(_currentSectionIndex)]);
    _currentSectionIndex = (_currentSectionIndex + 1) % static_cast<int>(_sectionTemplates.size());
    return section;
}

void AdLevelManager::Restart() {
    // Stragglers of a stalled army are still handed out; the new level starts without them.
    if (_guys) _guys->ReturnAllPooled();
    if (_blood) _blood->ReturnAllPooled();
    if (_badGuys) _badGuys->ReturnAllPooled();
    _currentSectionIndex = 0;
    PlacePieces();
    BeginCurrentLevel(); // the rest, one piece a frame (OnFrame)
    SpawnArmy();
    if (ArmyFollow* follow = camera.Get()) follow->Init();
    if (engine::SceneNode* screen = _deathScreen.Get()) screen->SetActive(false);
    _stallWatch.Reset();
}

void AdLevelManager::SpawnArmy() {
    engine::SceneNode* spawns = _debugSpawns.Get();
    if (!spawns) return;
    std::vector<GuySpawn*> points;
    spawns->GetComponentsInChildren<GuySpawn>(points);
    for (GuySpawn* point : points) point->Spawn();
}

void AdLevelManager::NewLevel() {
    PlacePieces();
    ResetCurrentLevel();
}

void AdLevelManager::PlacePieces() {
    const float h = _sectionHeight;
    const float z = _battleZoneHeight;
    const int n = _betweenSectionsCount;
    float base = h * 0.5f;
    for (std::size_t i = 0; i < _battleZones.size(); ++i) {
        for (int j = 0; j < n; ++j) {
            const std::size_t index = i * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
            if (index < _sections.size()) _sections[index]->Node().SetPosition(GetPos(base + h * static_cast<float>(j)));
        }
        _battleZones[i]->Node().SetPosition(GetPos(base + h * static_cast<float>(n - 1) + h * 0.5f + z * 0.5f));
        base += z + h * static_cast<float>(n);
    }
}

void AdLevelManager::ResetCurrentLevel() {
    BeginCurrentLevel();
    while (!BuildNextPiece()) {
    }
}

void AdLevelManager::BeginCurrentLevel() {
    _terrain->ResetBlocks();
    _nextPiece = 0;
    BuildNextPiece(); // the first section holds the army's cave
}

bool AdLevelManager::BuildNextPiece() {
    if (LevelComplete()) return true;
    const std::size_t piece = _nextPiece++;
    if (piece < _sections.size()) {
        _sections[piece]->Clip(*_terrain);
        _sections[piece]->ResetSpawnZones();
    } else {
        _battleZones[piece - _sections.size()]->Init(_battleZoneBadGuysCount, *_terrain);
    }
    return LevelComplete();
}

void AdLevelManager::OnFrame() {
    if (!LevelComplete()) {
        BuildNextPiece();
        return;
    }
    if (!_guys) return;
    if (_guys->Pooled().Empty() || ArmyIsBeaten()) {
        if (engine::SceneNode* screen = _deathScreen.Get()) screen->SetActive(true);
    }
}

bool AdLevelManager::ArmyIsBeaten() {
    if (!_badGuys) return false;
    const bool fingerDown = GetScene()->GetInput().TouchCount() > 0;
    return _stallWatch.Update(Time().deltaTime, *_guys, *_badGuys, fingerDown, _stalledArmySeconds);
}
