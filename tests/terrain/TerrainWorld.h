#pragma once
// A scene with a carvable terrain wired as the game's content wires it: the three pool assets
// with their templates (a block with a mesh display, a bare edge collider, a bare grass node) and
// the terrain node. Also small clips for the tests: a polygon with a box of its own.
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "terrain/BlockPool.h"
#include "terrain/ClipPolygonBuilder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/EdgePool.h"
#include "terrain/IClip.h"
#include "terrain/SimplificationUtility.h"
#include "terrain/TransformPool.h"

struct TerrainSettings {
    int resolutionX = 10;
    int resolutionY = 10;
    float blockSize = 1.0f;
    float epsilonPercent = 0.0f;
    engine::Vec3 position{0, 0, 0};
    float depth = 1.0f;
    bool grassCollider = false; // grass decorations carry a small trigger circle
};

class TerrainWorld {
public:
    explicit TerrainWorld(const TerrainSettings& s = {}) {
        auto edge = std::make_unique<engine::SceneNode>("Edge");
        edge->AddComponent<engine::EdgeCollider2D>();
        edges.SetTemplate(std::move(edge));
        edges.SetScene(&scene);
        auto tuft = std::make_unique<engine::SceneNode>("Grass");
        if (s.grassCollider) {
            auto* trigger = tuft->AddComponent<engine::CircleCollider2D>();
            trigger->radius = 0.1f;
            trigger->isTrigger = true;
        }
        grass.SetTemplate(std::move(tuft));
        grass.SetScene(&scene);

        auto block = std::make_unique<engine::SceneNode>("Block");
        block->AddComponent<engine::MeshDisplay>();
        auto* b = block->AddComponent<DestructibleBlock>();
        b->_grassPool = &grass;
        b->_pool = &edges;
        blocks.SetTemplate(std::move(block));
        blocks.SetScene(&scene);

        auto tree = std::make_unique<engine::SceneNode>("Terrain");
        tree->SetPosition(s.position);
        auto* t = tree->AddComponent<ClippableTerrain>();
        t->_blockSize = s.blockSize;
        t->_simplifyEpsilonPercent = s.epsilonPercent;
        t->_resolutionX = s.resolutionX;
        t->_resolutionY = s.resolutionY;
        t->_depth = s.depth;
        t->_pool = &blocks;
        terrain = t;
        scene.Adopt(std::move(tree));
    }
    ~TerrainWorld() { SimplificationUtility::Epsilon = 0; }

    DestructibleBlock& Block(int x, int y) const { return *terrain->BlockAt(x, y); }

    engine::Scene scene;
    BlockPool blocks;
    EdgePool edges;
    TransformPool grass;
    ClippableTerrain* terrain = nullptr;
};

// A clip with a given polygon and box (the box need not be the polygon's).
class TestClip : public IClip {
public:
    TestClip() = default;
    TestClip(ClipBounds b, ClipperLib::Path v) : bounds(b), vertices(std::move(v)) {}
    ClipBounds GetBounds() override { return bounds; }
    const ClipperLib::Path& GetVertices() override { return vertices; }

    static TestClip Circle(engine::Vec2 centre, float radius, int segments = 10) {
        TestClip clip;
        ClipPolygonBuilder::Circle(centre, radius, segments, clip.vertices);
        clip.bounds = {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
        return clip;
    }
    static TestClip Capsule(engine::Vec2 p, engine::Vec2 q, float radius, int segments = 10) {
        TestClip clip;
        const engine::Vec2 d = q - p;
        ClipPolygonBuilder::Capsule(p, q, radius, segments, std::atan2(d.y, d.x) * 57.29578f, clip.vertices);
        clip.bounds = {{std::min(p.x, q.x) - radius, std::min(p.y, q.y) - radius},
                       {std::max(p.x, q.x) + radius, std::max(p.y, q.y) + radius}};
        return clip;
    }
    // Counter-clockwise rectangle.
    static TestClip Box(engine::Vec2 lower, engine::Vec2 upper) {
        TestClip clip;
        const engine::Vec2 corners[4] = {lower, {upper.x, lower.y}, upper, {lower.x, upper.y}};
        ClipPolygonBuilder::Polygon(corners, clip.vertices);
        clip.bounds = {lower, upper};
        return clip;
    }

    ClipBounds bounds;
    ClipperLib::Path vertices;
};

// Area of a block's soil: outer outlines count positive, holes negative.
inline double SoilArea(const ClipperLib::Paths& outlines) {
    double area = 0;
    for (const auto& p : outlines)
        area += ClipperLib::Area(p);
    return area / 1e10;
}

// Area covered by a block mesh's front-face triangles (those whose corners face -z).
inline double FrontFaceArea(const engine::Mesh& mesh) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (!(mesh.normals[a] == engine::Vec3(0, 0, -1)))
            continue;
        const engine::Vec3 A = mesh.vertices[a], B = mesh.vertices[b], C = mesh.vertices[c];
        area += 0.5 * std::abs((double(B.x) - A.x) * (double(C.y) - A.y) -
                               (double(B.y) - A.y) * (double(C.x) - A.x));
    }
    return area;
}

// Soil of a cell after a difference computed directly with the clipper, for reference. The clips
// are turned one way first: under the non-zero rule a clockwise circle over a counter-clockwise box
// would cancel out, where the terrain, cutting them one after the other, removes both.
inline double ReferenceArea(const ClipperLib::Path& cell, const ClipperLib::Paths& clips) {
    ClipperLib::Paths turned = clips;
    for (ClipperLib::Path& clip : turned)
        if (!ClipperLib::Orientation(clip))
            ClipperLib::ReversePath(clip);
    ClipperLib::Clipper clipper;
    clipper.AddPath(cell, ClipperLib::ptSubject, true);
    clipper.AddPaths(turned, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return SoilArea(result);
}
