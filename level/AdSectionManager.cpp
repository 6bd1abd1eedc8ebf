/*
 * Instantiates sections from templates and destroys them on return, keeping no list of what it
 * handed out.
 */
#include "level/AdSectionManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "level/Section.h"

void AdSectionManager::GetSections(int /*playerLevel*/, std::vector<Section*>& result) {
    // Cleared before the check, so without templates the caller gets an empty list, not old
    // entries.
    result.clear();
    if (AdSections.empty()) {
        engine::Log::Error(kNoSectionsError, this);
        return;
    }
    const int count = _defaultData.SectionsCount();
    // With three templates and a count of five, templates 0, 1, 2, 0, 1 are used.
    for (int i = 0; i < count; ++i)
        result.push_back(
            GetScene()->Instantiate(*AdSections[static_cast<std::size_t>(i) % AdSections.size()]));
}

void AdSectionManager::Return(Section* section) {
    if (engine::IsValid(section))
        GetScene()->Destroy(section->NodePtr());
}

void AdSectionManager::Return(const std::vector<Section*>& sections) {
    for (Section* section : sections)
        Return(section);
}

Section* AdSectionManager::Take(const std::string& templateName) {
    for (Section* sectionTemplate : AdSections) {
        if (sectionTemplate->Node().Name() != templateName)
            continue;
        Section* section = GetScene()->Instantiate(*sectionTemplate);
        // LevelAssembler::BuildSection switches a section on when its piece is built.
        section->Node().SetActive(false);
        return section;
    }
    return nullptr;
}
