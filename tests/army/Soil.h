#pragma once
// A block of real carvable soil for the army's tests: a ClippableTerrain with its block and edge
// pools (no grass), its lower-left corner at `origin`, blocks of one unit. Shapes are carved with
// Carve(), as a section or the finger would.
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "terrain/BlockPool.h"
#include "terrain/BoxClipper.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/EdgePool.h"

struct Soil {
    std::unique_ptr<EdgePool> edges = std::make_unique<EdgePool>();
    std::unique_ptr<BlockPool> blocks = std::make_unique<BlockPool>();
    ClippableTerrain* terrain = nullptr;
    engine::Scene& scene;

    Soil(engine::Scene& s, engine::Vec2 origin, int columns, int rows) : scene(s) {
        auto edge = std::make_unique<engine::SceneNode>("Edge");
        edge->AddComponent<engine::EdgeCollider2D>()->friction = 0.0f;
        edges->SetTemplate(std::move(edge));
        edges->SetScene(&scene);
        auto block = std::make_unique<engine::SceneNode>("Block");
        block->AddComponent<DestructibleBlock>()->_pool = edges.get();
        blocks->SetTemplate(std::move(block));
        blocks->SetScene(&scene);

        auto tree = std::make_unique<engine::SceneNode>("Terrain");
        tree->SetLocalPosition({origin.x, origin.y, 0});
        auto* t = tree->AddComponent<ClippableTerrain>();
        t->_blockSize = 1.0f;
        t->_resolutionX = columns;
        t->_resolutionY = rows;
        t->_pool = blocks.get();
        scene.Adopt(std::move(tree));
        terrain = t;
    }

    // Cuts the box from `lower` to `upper` (world units) out of the soil.
    void Carve(engine::Vec2 lower, engine::Vec2 upper) {
        engine::SceneNode* node = scene.CreateNode("Carve");
        node->SetPosition({(lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f, 0});
        auto* box = node->AddComponent<BoxClipper>();
        box->_width = upper.x - lower.x;
        box->_height = upper.y - lower.y;
        box->Init(terrain->GetPosition());
        terrain->ExecuteClip(*box);
    }
};
