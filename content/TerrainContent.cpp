/*
 * Assembles the node trees and pools the soil is made of. The pools are created first, because the
 * block template stores pointers to the edge and grass pools it draws from; the terrain in turn
 * points at the block pool. The nodes hold these links as plain pointers, so the pools must
 * outlive them. The side walls stand apart from the pools and take only their measurements and
 * colour from the game data.
 */
#include "content/TerrainContent.h"

#include "content/army/ContentParts.h"
#include "content/art/FieldArt.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/SpriteDisplay.h"
#include "feedback/PaletteTint.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

using engine::SceneNode;

void TerrainContent::DefineLayers() {
    // Grass is cut off from each layer in turn, its own included, so tufts don't collide with one
    // another either.
    const int grass = engine::Layers::Define(kGrassLayer);
    for (int layer = 0; layer < engine::Layers::kMaxLayers; ++layer)
        engine::Layers::SetCollides(grass, layer, false);
}

std::unique_ptr<SceneNode> TerrainContent::MakeBlock(EdgePool& edges, TransformPool& grass,
                                                     const GameData& data) {
    auto root = std::make_unique<SceneNode>("Block");
    root->AddComponent<engine::MeshDisplay>()->color = data.colours.soil;
    root->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Soil;
    auto* block = root->AddComponent<DestructibleBlock>();
    // These pointers are set on the template, so the pools passed in must be the ones its copies
    // are meant to use.
    block->_pool = &edges;
    block->_grassPool = &grass;
    return root;
}

// The soil's edges are static: a collider without a body gets a static one of its own.
std::unique_ptr<SceneNode> TerrainContent::MakeEdge() {
    auto root = std::make_unique<SceneNode>("Edge");
    auto* edge = root->AddComponent<engine::EdgeCollider2D>();
    edge->friction = 0.0f;
    return root;
}

// A tuft along the soil's edge; the grass effect finds it through its block's list.
std::unique_ptr<SceneNode> TerrainContent::MakeGrass(const GameData& data) {
    // Repeated here so that the layer lookup below works even when the template is built without
    // MakeAssets.
    DefineLayers();
    auto root = std::make_unique<SceneNode>("Grass");
    root->SetLayer(engine::Layers::NameToLayer(kGrassLayer));
    SceneNode* tuft = root->CreateChild("Tuft");
    // Smaller z is nearer the viewer: this puts the tuft in front of the soil's face at 0 and the
    // stone at -0.01, but behind the bridges at -0.03.
    tuft->SetLocalPosition({0, 0, -0.02f});
    auto* sprite = tuft->AddComponent<engine::SpriteDisplay>();
    sprite->size = {data.terrain.grassSize, data.terrain.grassSize};
    sprite->color = data.colours.grass;
    sprite->sprite = FieldArt::GrassTuft();
    sprite->variety = 1.0f;
    tuft->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Grass;
    return root;
}

TerrainAssets TerrainContent::MakeAssets(engine::Scene& scene, const GameData& data) {
    DefineLayers();
    // Each pool lives on the heap, so its address stays the same when the struct is returned and
    // the pointers held by the block template remain valid.
    TerrainAssets assets{std::make_unique<BlockPool>(), std::make_unique<EdgePool>(),
                         std::make_unique<TransformPool>()};
    assets.edges->SetTemplate(MakeEdge());
    assets.grass->SetTemplate(MakeGrass(data));
    assets.blocks->SetTemplate(MakeBlock(*assets.edges, *assets.grass, data));
    assets.blocks->SetScene(&scene);
    assets.edges->SetScene(&scene);
    assets.grass->SetScene(&scene);
    return assets;
}

std::unique_ptr<SceneNode> TerrainContent::MakeSideWalls(const GameData& data) {
    const TerrainData& t = data.terrain;
    // A block beyond each end, so a tunnel through the soil's bottom or top corner meets stone too.
    const float bottom = t.bottom - t.BlockSize();
    const float top = t.Top() + t.BlockSize();
    const engine::Vec2 size{kSideWallThickness, top - bottom};
    // The centre lies half a thickness beyond the soil's edge, so the inner face meets the edge
    // exactly: a soil 10 wide gives x = 5.175, with stone from 5.0 to 5.35.
    const float x = (t.Width() + kSideWallThickness) * 0.5f;
    auto root = std::make_unique<SceneNode>("SoilSides");
    for (const auto& [name, side] : {std::pair{"LeftSide", -1.0f}, std::pair{"RightSide", 1.0f}}) {
        SceneNode* wall = root->CreateChild(name);
        wall->SetPosition({side * x, (bottom + top) * 0.5f, 0});
        auto* box = wall->AddComponent<engine::BoxCollider2D>();
        // Collider and sprite share one size, so the stone is seen exactly where it blocks. Zero
        // friction lets soldiers slide along it.
        box->size = size;
        box->friction = 0.0f;
        SceneNode* stone = wall->CreateChild("Stone");
        // Just in front of the soil's face, as the zones' walls are.
        stone->SetLocalPosition({0, 0, -0.01f});
        auto* sprite = stone->AddComponent<engine::SpriteDisplay>();
        sprite->size = size;
        sprite->color = data.colours.zoneWall;
        stone->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Wall;
    }
    return root;
}

std::unique_ptr<SceneNode> TerrainContent::MakeTerrain(BlockPool& blocks, const TerrainData& data) {
    auto root = std::make_unique<SceneNode>("Terrain");
    const engine::Vec2 origin = data.Origin();
    // The node's position places the whole soil, so it is set here, before the node enters a scene
    // and the grid is built.
    root->SetPosition({origin.x, origin.y, 0});
    auto* terrain = root->AddComponent<ClippableTerrain>();
    ContentParts::Tune(*terrain, data.soil);
    terrain->_pool = &blocks;
    return root;
}
