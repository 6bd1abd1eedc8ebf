#pragma once
// Designer data of the level pieces: the starting cave, the tutorial section and the section
// templates that levels are made of. Every section is Width (7) wide and kSectionHeight tall,
// centred on its node; its caves are rounded so that soldiers pushing up slide to the top of a
// cave, where a tunnel can lead them on, and its recruits wait inside the caves.
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/SceneNode.h"

class GuyPool;

// One cave of a section: its centre and radius, and the recruits that wait in it.
struct CaveDesign {
    engine::Vec2 centre;
    float radius = 1.0f;
    int recruits = 0;
};

// A straight tunnel cut when the section is placed.
struct TunnelDesign {
    engine::Vec2 centre;
    float width = 1.2f;
    float height = 4.0f;
    float rotationDegrees = 0.0f;
};

struct SectionDesign {
    const char* name;
    float height;
    std::vector<CaveDesign> caves;
    std::vector<TunnelDesign> tunnels;
};

class SectionContent {
public:
    static constexpr float kSectionHeight = 10.0f;
    static constexpr float kRecruitSpacing = 0.55f;
    // The starting cave, below the level column, and the army that waits in it.
    static constexpr float kStartY = -7.0f;
    static constexpr float kStartCaveRadius = 2.6f;
    static constexpr float kStartArmyRadius = 1.6f;
    static constexpr int kStartArmy = 25;

    // The designs of the ordinary sections, in template order.
    static const std::vector<SectionDesign>& Designs();
    static const SectionDesign& TutorialDesign();
    // The first section of the advert level: an empty cave for the army to start in.
    static const SectionDesign& AdvertStartDesign();

    // A section template (outside any scene) built from a design; recruits join `army`.
    static std::unique_ptr<engine::SceneNode> MakeSection(const SectionDesign& design, GuyPool& army);
    static std::vector<std::unique_ptr<engine::SceneNode>> MakeSectionTemplates(GuyPool& army);
    static std::unique_ptr<engine::SceneNode> MakeTutorialSection(GuyPool& army);
    // The cave the army starts in, at (0, kStartY); it has no recruits.
    static std::unique_ptr<engine::SceneNode> MakeStartingSection();

    // Where the recruits of a cave stand: rows kRecruitSpacing apart, centred on the cave.
    static std::vector<engine::Vec2> RecruitPlaces(const CaveDesign& cave);
};
