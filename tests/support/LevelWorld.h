#pragma once
// The smallest world a level can be built in: the soil, the army's pools and zone template, a
// final zone, and section templates made to order. Sections are built from designs, so a test
// says how many recruits each cave holds.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "army/BattleZone.h"
#include "content/SectionContent.h"
#include "content/TerrainContent.h"
#include "content/army/ArmyContent.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "level/ISectionManager.h"
#include "level/Section.h"
#include "support/SoilProbe.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/VectorExtensions.h"

// A section supply that hands out what the test prepared and writes down what it was asked.
class ScriptedSupply : public engine::Component, public ISectionManager {
    ENGINE_COMPONENT(ScriptedSupply)
public:
    std::vector<Section*> toHandOut;
    LevelData shape{1, 1};
    int requests = 0;
    std::vector<Section*> returned;

    void GetSections(int, std::vector<Section*>& result) override {
        ++requests;
        result = toHandOut;
    }
    LevelData GetLevelData(int) override { return shape; }
    void Return(const std::vector<Section*>& sections) override {
        for (Section* s : sections)
            Return(s);
    }
    void Return(Section* section) override { returned.push_back(section); }
    // The prepared section of that name, as a level made by hand asks for it.
    Section* Take(const std::string& name) override {
        for (Section* s : toHandOut)
            if (s->Node().Name() == name)
                return s;
        return nullptr;
    }
};

struct LevelWorld {
    // The assets outlive the scene (declared first, destroyed last).
    TerrainAssets terrainAssets;
    ArmyAssets army;
    std::vector<std::unique_ptr<engine::SceneNode>> templates;
    engine::Scene scene;
    ClippableTerrain* terrain = nullptr;
    BattleZone* finalZone = nullptr;

    LevelWorld() {
        engine::Random::Seed(7);
        terrainAssets = TerrainContent::MakeAssets(scene);
        army = ArmyContent::MakeAssets(scene);
        terrain =
            scene.Adopt(TerrainContent::MakeTerrain(*terrainAssets.blocks))->GetComponent<ClippableTerrain>();
        finalZone = scene.Instantiate(*army.battleZones->ObjectTemplate());
    }

    // A section template `height` tall with one cave per entry of `recruits` (0: a cave without
    // recruits), caves stacked along the section's centre line.
    Section* Template(const std::string& name, float height, std::vector<int> recruits = {}) {
        SectionData design;
        design.name = name;
        design.height = height;
        float y = -height * 0.5f + 1.2f;
        for (int count : recruits) {
            design.circles.push_back({{0, y}, 1.0f});
            if (count > 0)
                design.spawners.push_back({{0, y}, count});
            y += 2.4f;
        }
        templates.push_back(SectionContent::MakeSection(design, *army.goodGuys));
        return templates.back()->GetComponent<Section>();
    }
    // Whether soil covers the world point (x, y).
    bool SoilAt(engine::Vec2 world) const {
        return ::SoilAt(*terrain, world, ShippedContent::Data().terrain.BlockSize());
    }
    // A live section made from a template, as a supply would hand it out (inactive).
    Section* Instance(Section* sectionTemplate) {
        Section* section = scene.Instantiate(*sectionTemplate);
        section->Node().SetActive(false);
        return section;
    }
};
