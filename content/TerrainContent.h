#pragma once
// Designer data of the soil: the block, edge-collider and grass templates with their pool assets,
// and the terrain itself.
//
// The soil is a column 9 units wide, centred on x = 0, reaching from y = kBottom up past the top
// of the tallest level of the level table. Sections and zones are 7 wide, so a unit of soil
// stays on either side of every piece.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "terrain/BlockPool.h"
#include "terrain/EdgePool.h"
#include "terrain/TransformPool.h"

class ClippableTerrain;

struct TerrainAssets {
    std::unique_ptr<BlockPool> blocks;
    std::unique_ptr<EdgePool> edges;
    std::unique_ptr<TransformPool> grass;
};

class TerrainContent {
public:
    static constexpr const char* kGrassLayer = "Grass";

    static constexpr float kBlockSize = 1.0f;
    static constexpr int kColumns = 9;
    static constexpr int kRows = 86;
    static constexpr float kBottom = -14.0f; // world y of the soil's lowest edge
    static constexpr float kDepth = 1.0f;
    static constexpr float kSimplifyEpsilonPercent = 1.0f;

    static constexpr engine::Rgba kSoilColor{0.55f, 0.36f, 0.2f, 1};
    static constexpr engine::Rgba kGrassColor{0.35f, 0.7f, 0.25f, 1};

    // World position of the terrain node: the soil's lower-left corner.
    static engine::Vec2 Origin() { return {-kColumns * kBlockSize * 0.5f, kBottom}; }
    // World y of the soil's top edge.
    static float Top() { return kBottom + kRows * kBlockSize; }

    // Defines "Grass": a layer that collides with nothing and is only looked up by overlap tests.
    static void DefineLayers();

    static std::unique_ptr<engine::SceneNode> MakeBlock(EdgePool& edges, TransformPool& grass);
    static std::unique_ptr<engine::SceneNode> MakeEdge();
    static std::unique_ptr<engine::SceneNode> MakeGrass();
    static TerrainAssets MakeAssets(engine::Scene& scene);

    // The terrain node (not yet in a scene): its grid is built when it enters one.
    static std::unique_ptr<engine::SceneNode> MakeTerrain(BlockPool& blocks);
};
