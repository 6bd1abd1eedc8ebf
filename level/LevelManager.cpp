/*
 * Turns a player level, or a level made by hand, into a LevelDescription and a matching list of
 * live sections, and hands both to the assembler. Each start runs in the same order: wire the
 * site, clear the old level, settle the sections, then begin. _sections holds what is on loan from
 * the section supply, and _previousLevel tells whether that loan still fits the level asked for.
 */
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
    : ABattleZoneSource(other), LevelManagerSettings(other) {}

void LevelManager::OnCreate() {
    _manager = GetComponent<ISectionManager>();
}

// The designer values are read at every level start, as the builder always has: a test or a
// tool may set them after the component joined the scene.
void LevelManager::WireSite() {
    LevelAssembler::Site& site = _assembler.GetSite();
    site.terrain = _terrain;
    site.initialSection = _initialSection;
    site.zonePool = _battleZonePool;
    site.finalZone = _finalZone;
    site.origin = _beginLevelPos;
    // The list is copied afresh at each start, so the zone pool added next is appended to the
    // designer's list once and does not pile up over restarts.
    site.pools = _levelPools;
    site.pools.Add(_battleZonePool); // the zones go back after the soldiers
    site.army = _army;
    site.enemies = _enemies;
}

int LevelManager::ArmyFor(int playerLevel, int contentArmy) {
    // A fixed level decides only when it names an army above 0; otherwise the table's level data
    // is asked, and without a supply the content's own count stands.
    if (_fixedLevel && _fixedLevel->startingArmy > 0)
        return _fixedLevel->startingArmy;
    return _manager ? _manager->GetLevelData(playerLevel).Army(contentArmy) : contentArmy;
}

void LevelManager::BuildLevel(int playerLevel, int initialGoodGuysCount) {
    BeginLevel(playerLevel, initialGoodGuysCount);
    _assembler.BuildLevel();
}

void LevelManager::BeginLevel(int playerLevel, int initialGoodGuysCount) {
    // A fixed level takes over whatever player level is asked for, and neither argument is used.
    if (_fixedLevel) {
        BeginLevel(*_fixedLevel);
        return;
    }
    WireSite();
    _assembler.Clear();
    // On a restart the same sections stay on loan, but the description is still made anew below,
    // since the starting army may differ and zone enemies depend on it.
    if (playerLevel != _previousLevel)
        TakeSections(playerLevel);
    _assembler.Begin(Describe(playerLevel, initialGoodGuysCount, _sections), _sections);
}

void LevelManager::BeginLevel(const LevelDescription& description) {
    WireSite();
    _assembler.Clear();
    // The old sections go back before new ones are taken, so their pools have them at hand for the
    // same templates.
    ReturnSections();
    // The next level from the table asks the supply again.
    _previousLevel = -1;
    for (const LevelPiece& piece : description.pieces) {
        if (piece.kind != LevelPiece::Kind::Section)
            continue;
        if (Section* section = _manager->Take(piece.templateName)) {
            _sections.push_back(section);
        } else {
            engine::Log::Error("No section template is named \"" + piece.templateName +
                                   "\"; the level's pieces from there on are left out.",
                               this);
            // Sections are matched to section pieces by position, so skipping just one would shift
            // the later ones: with the second of three missing, the third would land in the
            // second's slot.
            break;
        }
    }
    _assembler.Begin(description, _sections);
}

void LevelManager::ReturnSections() {
    _manager->Return(_sections);
    _sections.clear();
}

void LevelManager::TakeSections(int playerLevel) {
    _previousLevel = playerLevel;
    // GetSections clears the list it fills, so the sections on loan must be returned first or they
    // would be lost track of.
    ReturnSections();
    _manager->GetSections(playerLevel, _sections);
    if (_sections.empty())
        engine::Log::Error(kEmptySectionsError, this);
}

LevelDescription LevelManager::Describe(int playerLevel, int initialGoodGuysCount,
                                        const std::vector<Section*>& sections) {
    const LevelData shape = _manager->GetLevelData(playerLevel);
    // Clamped at 0 because a negative count would turn into a huge unsigned number.
    const std::size_t needed = static_cast<std::size_t>(std::max(0, shape.SectionsCount()));
    if (!sections.empty() && sections.size() < needed) {
        engine::Log::Error("The section supply gave " + std::to_string(sections.size()) +
                               " sections for a level of " + std::to_string(needed) +
                               "; the missing slots stay empty.",
                           this);
    }
    LevelDescription description;
    description.level = playerLevel;
    description.startingArmy = initialGoodGuysCount;
    for (int zone = 0; zone < shape.BattleZonesCount(); ++zone) {
        int recruits = 0;
        for (int slot = 0; slot < shape.InterSectionsCount(); ++slot) {
            // Slots are numbered through the whole level: with 3 sections per zone, slot 2 of zone
            // 1 is index 5.
            const std::size_t index = static_cast<std::size_t>(zone * shape.InterSectionsCount() + slot);
            // A supply that fell short leaves the slot out rather than reading past the list.
            if (index >= sections.size())
                continue;
            const Section& section = *sections[index];
            description.StackSection(section.Node().Name(), section.Height(), section.NeutralGuyCount());
            recruits += section.NeutralGuyCount();
        }
        // Only the sections directly below this zone count here, as `recruits` starts from 0 for
        // each group.
        description.StackZone(shape.ZoneEnemies(zone, recruits, initialGoodGuysCount));
    }
    return description;
}
