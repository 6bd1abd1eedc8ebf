#include "level/SectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "level/Section.h"

SectionManager::SectionManager(const SectionManager& other)
    : Component(other), ISectionManager(other), _levelData(other._levelData), _defaultData(other._defaultData),
      _tutorialSection(other._tutorialSection), _sections(other._sections) {}

void SectionManager::OnCreate() {
    _pools.clear();
    for (Section* sectionTemplate : _sections)
        _pools.push_back(std::make_unique<ObjectPool<Section>>(sectionTemplate, true, false, GetScene()));
    if (Section* tutorialTemplate = _tutorialSection.Get()) {
        Section* tutorial = GetScene()->Instantiate(*tutorialTemplate);
        tutorial->Node().SetActive(false);
        _tutorialSection = tutorial;
    }
}

Section* SectionManager::TutorialSection() const { return _tutorialSection.Get(); }

LevelData SectionManager::GetLevelData(int playerLevel) {
    if (playerLevel <= 1) return _tutorialData;
    for (const LevelDataContainer& row : _levelData)
        if (row.MaxLevel >= playerLevel) return row.Data;
    return _defaultData;
}

void SectionManager::GetSections(int playerLevel, std::vector<Section*>& result) {
    result.clear();
    if (playerLevel <= 1) {
        if (Section* tutorial = _tutorialSection.Get()) {
            tutorial->Node().SetActive(true);
            result.push_back(tutorial);
        }
        return;
    }
    // Without templates there is nothing to pick from; the builder reports the empty level.
    if (_pools.empty()) return;
    const int count = GetLevelData(playerLevel).SectionsCount();
    for (int i = 0; i < count; ++i) {
        ObjectPool<Section>& pool = *_pools[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_pools.size())))];
        Section* section = pool.Get();
        _poolsMap[section] = &pool;
        result.push_back(section);
    }
}

void SectionManager::Return(Section* section) {
    if (section != nullptr && section == _tutorialSection.Get()) {
        section->Node().SetActive(false);
        return;
    }
    auto entry = _poolsMap.find(section);
    if (entry == _poolsMap.end()) {
        engine::Log::Warning(kForeignSectionWarning, this);
        return;
    }
    entry->second->Return(section);
    _poolsMap.erase(entry);
}

void SectionManager::Return(const std::vector<Section*>& sections) {
    for (Section* section : sections) Return(section);
}

Section* SectionManager::Take(const std::string& templateName) {
    Section* tutorial = _tutorialSection.Get();
    if (tutorial && tutorial->Node().Name() == templateName) return tutorial;
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        if (_sections[i]->Node().Name() != templateName || i >= _pools.size()) continue;
        Section* section = _pools[i]->Get();
        _poolsMap[section] = _pools[i].get();
        return section;
    }
    return nullptr;
}
