#pragma once
// Builds the soil from its designer data (TerrainData, ColoursData): the block, edge-collider and
// grass templates with their pool assets, and the terrain itself.
//
// The soil is a column TerrainData::Width() wide, centred on x = 0, reaching from its bottom up
// past the top of the tallest level of the level table (the content loader checks that).
#include <memory>

#include "content/GameData.h"
#include "content/loading/ShippedContent.h"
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

    // Defines "Grass": the tufts' layer, which collides with nothing.
    static void DefineLayers();

    static std::unique_ptr<engine::SceneNode> MakeBlock(EdgePool& edges, TransformPool& grass,
                                                        const GameData& data);
    static std::unique_ptr<engine::SceneNode> MakeEdge();
    static std::unique_ptr<engine::SceneNode> MakeGrass(const GameData& data);
    static TerrainAssets MakeAssets(engine::Scene& scene, const GameData& data = ShippedContent::Data());

    // How far the stone beside the soil's two side edges reaches out from them.
    static constexpr float kSideWallThickness = 0.35f;

    // Stone along both side edges of the soil, from below its bottom to above its top: a tunnel
    // dug out to a side edge ends at a wall the soldiers cannot pass, drawn where it stands.
    static std::unique_ptr<engine::SceneNode> MakeSideWalls(const GameData& data = ShippedContent::Data());

    // The terrain node (not yet in a scene): its grid is built when it enters one.
    static std::unique_ptr<engine::SceneNode>
    MakeTerrain(BlockPool& blocks, const TerrainData& data = ShippedContent::Data().terrain);
};
