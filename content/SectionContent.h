#pragma once
// Builds the level pieces from their designs (SectionData in content/data/sections.json): the
// starting cave, the tutorial section and the section templates that levels are made of. A
// section is centred on its node; its circles and boxes are cut into the soil when it is placed,
// and its spawners' recruits wait in rows round their positions.
#include <memory>
#include <vector>

#include "content/GameData.h"
#include "content/loading/ShippedContent.h"
#include "engine/scene/SceneNode.h"

class GuyPool;

class SectionContent {
public:
    // A section template (outside any scene) built from a design; recruits join `army`.
    static std::unique_ptr<engine::SceneNode> MakeSection(const SectionData& design, GuyPool& army,
                                                          const GameData& data = ShippedContent::Data());
    static std::vector<std::unique_ptr<engine::SceneNode>> MakeSectionTemplates(GuyPool& army,
                                                                                const GameData& data);
    // The cave the army starts in, at (0, start.y); it has no recruits.
    static std::unique_ptr<engine::SceneNode> MakeStartingSection(const GameData& data);
};
