#pragma once
// The section supply of the normal game. A level's shape comes from a table searched by player
// level; its sections are picked at random from the designer's templates, each template with a
// pool of its own so that sections are reused across levels. The picks come from a generator of
// their own seeded with (_seed, player level) alone, so a level is the same whatever was played
// before it: a retry, a reload, a replay and another launch with the same seed build it alike.
// A template is picked in proportion to its weight from the level of its first level on; the first
// section is picked among the templates that may open a level (all of them if none may).
// Level 1 and below is the tutorial: one fixed tutorial section and one zone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/pools/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "level/ISectionManager.h"
#include "level/LevelData.h"
#include "level/LevelDataContainer.h"

class Section;

// The designer values of SectionManager, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind.
struct SectionManagerSettings {
    std::vector<LevelDataContainer> _levelData; // searched in order
    LevelData _defaultData;                     // every level beyond the table
    // The tutorial section's template; replaced at creation by the one instance made from it.
    engine::Ref<Section> _tutorialSection;
    std::vector<Section*> _sections; // templates (kept alive by the content that made them)
    std::vector<float> _weights;     // same index as _sections; missing or empty: 1 each
    std::vector<int> _firstLevels;   // same index as _sections; missing: every level from 2
    // Same index as _sections; missing: true. A template that may be a level's first section: its
    // first recruits are near enough the army's start to be seen with it.
    std::vector<bool> _opensLevels;
    std::uint32_t _seed = 0;

    bool operator==(const SectionManagerSettings&) const = default;
};

class SectionManager : public engine::Component, public ISectionManager, public SectionManagerSettings {
    ENGINE_COMPONENT(SectionManager)
public:
    using LevelDataContainer = ::LevelDataContainer;

    static constexpr const char* kForeignSectionWarning = "Section not created by this level manager";

    // --- designer values (SectionManagerSettings) ---
    using Settings = SectionManagerSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    SectionManager() = default;
    // A copy has the designer values; it makes pools and a tutorial instance of its own.
    SectionManager(const SectionManager& other);

    void GetSections(int playerLevel, std::vector<Section*>& result) override;
    LevelData GetLevelData(int playerLevel) override;
    void Return(const std::vector<Section*>& sections) override;
    void Return(Section* section) override;
    // From the template's pool; "the tutorial's name" gives the tutorial instance.
    Section* Take(const std::string& templateName) override;

    // The template indices level `playerLevel` is made of, in placement order (no tutorial).
    std::vector<int> PickTemplates(int playerLevel);

    // The tutorial instance (after creation).
    Section* TutorialSection() const;

protected:
    void OnCreate() override;

private:
    std::vector<std::unique_ptr<ObjectPool<Section>>> _pools; // same index as _sections
    // Looked up only, never walked, so its order does not matter.
    std::unordered_map<const Section*, ObjectPool<Section>*> _poolsMap;
    LevelData _tutorialData{1, 1};
};
