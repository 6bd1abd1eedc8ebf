#pragma once
// The section supply of the advert mode: every level has the same shape, and its sections are
// new instances of the designer's list, served in list order and wrapping around. Sections are
// never reused: each request makes new instances, each return destroys them.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "level/ISectionManager.h"
#include "level/LevelData.h"
#include "level/LevelDataContainer.h"

class Section;

class AdSectionManager : public engine::Component, public ISectionManager {
    ENGINE_COMPONENT(AdSectionManager)
public:
    // The same row as the normal supply's table; the advert mode does not read it.
    using LevelDataContainer = ::LevelDataContainer;

    static constexpr const char* kNoSectionsError = "AdSectionManager has no sections to serve.";

    // --- designer values ---
    std::vector<Section*> AdSections; // templates
    LevelData _defaultData;           // the shape of every level

    void GetSections(int playerLevel, std::vector<Section*>& result) override;
    LevelData GetLevelData(int /*playerLevel*/) override { return _defaultData; }
    void Return(const std::vector<Section*>& sections) override;
    void Return(Section* section) override;
    // A new instance of the first template of that name.
    Section* Take(const std::string& templateName) override;
};
