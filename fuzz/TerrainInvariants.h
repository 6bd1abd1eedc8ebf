#pragma once
// What must hold for the soil after any clip, whatever the input was: checked by the fuzz targets
// that carve (terrain_clip, touch_pipeline). A broken rule aborts, which the fuzzer reports.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h> // the world fixture also carries checks written with the test macros
#include <polyclipping/clipper.hpp>

#include "engine/physics/EdgeCollider2D.h"
#include "terrain/NonZeroArea.h"
#include "terrain/TerrainWorld.h"

namespace TerrainInvariants {

[[noreturn]] inline void Fail(const char* target, const char* what, int x = -1, int y = -1) {
    std::fprintf(stderr, "%s: %s (block %d, %d)\n", target, what, x, y);
    std::abort();
}

inline bool IsFinite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Soil only ever leaves a block: its outlines stay inside its own cell (a clipper unit of
// rounding allowed), its mesh and its colliders hold finite numbers only.
inline void CheckBlock(const char* target, const TerrainWorld& world, int x, int y) {
    const DestructibleBlock& block = world.Block(x, y);
    const ClipperLib::cInt cell = world.terrain->BlockSizeScaled();
    for (const ClipperLib::Path& outline : block.Polygons()) {
        for (const ClipperLib::IntPoint& p : outline) {
            if (p.X < x * cell - 1 || p.X > (x + 1) * cell + 1 || p.Y < y * cell - 1 ||
                p.Y > (y + 1) * cell + 1)
                Fail(target, "an outline point left its cell", x, y);
        }
    }
    if (const engine::Mesh* mesh = block.GetMesh()) {
        for (const engine::Vec3& v : mesh->vertices) {
            if (!IsFinite(v))
                Fail(target, "a mesh vertex is not finite", x, y);
        }
        for (int index : mesh->triangles) {
            if (index < 0 || static_cast<std::size_t>(index) >= mesh->vertices.size())
                Fail(target, "a triangle index is out of range", x, y);
        }
    }
    for (const engine::EdgeCollider2D* collider : block.Colliders()) {
        for (engine::Vec2 p : collider->Points()) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                Fail(target, "a collider point is not finite", x, y);
        }
    }
}

// The front face draws the block's soil: its triangles (corners back in fixed point, exactly) add
// up to the area of the soil the outlines hold under the non-zero rule, which is how the clipper
// reads them when it cuts the next clip from them. The soil is measured from the outlines' winding:
// the clipper's own unions misread some outlines that touch at corners.
inline void CheckFrontFace(const char* target, const DestructibleBlock& block, int x, int y) {
    const engine::Mesh* mesh = block.GetMesh();
    if (mesh == nullptr)
        return;
    auto fixed = [](float v) { return std::round(double(v) * 1e5); };
    double twiceFront = 0, twiceSoil = 0;
    for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const engine::Vec3& a = mesh->vertices[mesh->triangles[i]];
        if (!(mesh->normals[mesh->triangles[i]] == engine::Vec3(0, 0, -1)))
            continue;
        const engine::Vec3& b = mesh->vertices[mesh->triangles[i + 1]];
        const engine::Vec3& c = mesh->vertices[mesh->triangles[i + 2]];
        twiceFront += std::abs((fixed(b.x) - fixed(a.x)) * (fixed(c.y) - fixed(a.y)) -
                               (fixed(b.y) - fixed(a.y)) * (fixed(c.x) - fixed(a.x)));
    }
    twiceSoil = NonZeroArea::Twice(block.Polygons());
    // The clipper rounds crossing points to whole units, so an outline may cross itself by about
    // a unit, and the triangles then miss or cover that much along the outline.
    double length = 0;
    for (const ClipperLib::Path& outline : block.Polygons())
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ClipperLib::IntPoint& p = outline[i];
            const ClipperLib::IntPoint& q = outline[(i + 1) % outline.size()];
            length += std::hypot(double(q.X - p.X), double(q.Y - p.Y));
        }
    if (std::abs(twiceFront - twiceSoil) > 2.0 * 2.0 * length + 1.0) {
        std::fprintf(stderr, "front %.0f, soil %.0f (twice, fixed-point units); outlines:\n", twiceFront,
                     twiceSoil);
        for (const ClipperLib::Path& outline : block.Polygons()) {
            for (const ClipperLib::IntPoint& p : outline)
                std::fprintf(stderr, " {%lld, %lld},", static_cast<long long>(p.X),
                             static_cast<long long>(p.Y));
            std::fprintf(stderr, "\n");
        }
        Fail(target, "the front face does not cover the soil", x, y);
    }
}

inline void CheckAllBlocks(const char* target, const TerrainWorld& world) {
    for (int x = 0; x < world.terrain->ResolutionX(); ++x)
        for (int y = 0; y < world.terrain->ResolutionY(); ++y) {
            CheckBlock(target, world, x, y);
            CheckFrontFace(target, world.Block(x, y), x, y);
        }
}

// A hash of every block's outlines, to tell cheaply whether a step changed the soil.
inline std::uint64_t Fingerprint(const TerrainWorld& world) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (int x = 0; x < world.terrain->ResolutionX(); ++x) {
        for (int y = 0; y < world.terrain->ResolutionY(); ++y) {
            for (const ClipperLib::Path& outline : world.Block(x, y).Polygons()) {
                mix(outline.size());
                for (const ClipperLib::IntPoint& p : outline) {
                    mix(static_cast<std::uint64_t>(p.X));
                    mix(static_cast<std::uint64_t>(p.Y));
                }
            }
            mix(0xB10C);
        }
    }
    return hash;
}

// Square world units of soil in the whole terrain.
inline double Soil(const TerrainWorld& world) {
    double area = 0;
    for (int x = 0; x < world.terrain->ResolutionX(); ++x)
        for (int y = 0; y < world.terrain->ResolutionY(); ++y)
            area += SoilArea(world.Block(x, y).Polygons());
    return area;
}

} // namespace TerrainInvariants
