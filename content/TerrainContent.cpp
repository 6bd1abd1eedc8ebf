#include "content/TerrainContent.h"

#include "content/art/FieldArt.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/SpriteDisplay.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

using engine::SceneNode;

void TerrainContent::DefineLayers() {
    const int grass = engine::Layers::Define(kGrassLayer);
    for (int layer = 0; layer < engine::Layers::kMaxLayers; ++layer) engine::Layers::SetCollides(grass, layer, false);
}

std::unique_ptr<SceneNode> TerrainContent::MakeBlock(EdgePool& edges, TransformPool& grass) {
    auto root = std::make_unique<SceneNode>("Block");
    root->AddComponent<engine::MeshDisplay>()->color = kSoilColor;
    auto* block = root->AddComponent<DestructibleBlock>();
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

// A tuft along the soil's edge; its small trigger tells the grass effect where grass grows.
std::unique_ptr<SceneNode> TerrainContent::MakeGrass() {
    DefineLayers();
    auto root = std::make_unique<SceneNode>("Grass");
    root->SetLayer(engine::Layers::NameToLayer(kGrassLayer));
    auto* area = root->AddComponent<engine::CircleCollider2D>();
    area->radius = 0.1f;
    area->isTrigger = true;
    SceneNode* tuft = root->CreateChild("Tuft");
    tuft->SetLocalPosition({0, 0, -0.02f});
    auto* sprite = tuft->AddComponent<engine::SpriteDisplay>();
    sprite->size = {0.3f, 0.3f};
    sprite->color = kGrassColor;
    sprite->sprite = FieldArt::GrassTuft();
    sprite->variety = 1.0f;
    return root;
}

TerrainAssets TerrainContent::MakeAssets(engine::Scene& scene) {
    DefineLayers();
    TerrainAssets assets{std::make_unique<BlockPool>(), std::make_unique<EdgePool>(), std::make_unique<TransformPool>()};
    assets.edges->SetTemplate(MakeEdge());
    assets.grass->SetTemplate(MakeGrass());
    assets.blocks->SetTemplate(MakeBlock(*assets.edges, *assets.grass));
    assets.blocks->SetScene(&scene);
    assets.edges->SetScene(&scene);
    assets.grass->SetScene(&scene);
    return assets;
}

std::unique_ptr<SceneNode> TerrainContent::MakeTerrain(BlockPool& blocks) {
    auto root = std::make_unique<SceneNode>("Terrain");
    const engine::Vec2 origin = Origin();
    root->SetPosition({origin.x, origin.y, 0});
    auto* terrain = root->AddComponent<ClippableTerrain>();
    terrain->_blockSize = kBlockSize;
    terrain->_simplifyEpsilonPercent = kSimplifyEpsilonPercent;
    terrain->_resolutionX = kColumns;
    terrain->_resolutionY = kRows;
    terrain->_depth = kDepth;
    terrain->_pool = &blocks;
    return root;
}
