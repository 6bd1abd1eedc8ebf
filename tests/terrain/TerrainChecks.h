#pragma once
// Assertions over a whole terrain, shared by the grid tests.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TerrainWorld.h"
#include "terrain/VectorExtensions.h"

// Checks that every chain end on a seam whose neighbour continues it has that neighbour's point as
// its ghost vertex. Returns how many such seam ends were checked; failures are reported.
inline int ExpectGhostsContinueAcrossSeams(const TerrainWorld& world) {
    int stitched = 0;
    const ClippableTerrain& terrain = *world.terrain;
    for (int x = 0; x < terrain.ResolutionX(); ++x) {
        for (int y = 0; y < terrain.ResolutionY(); ++y) {
            const DestructibleBlock& block = world.Block(x, y);
            for (std::size_t i = 0; i < block.ChainCount(); ++i) {
                const auto chain = block.GetChain(i);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const DestructibleBlock* other = terrain.BlockAt(x + dx, y + dy);
                        if (other == nullptr || other == &block) continue;
                        if (auto p = other->PointBeforeChainEnd(chain.points.front())) {
                            EXPECT_EQ(chain.ghostPrev, p) << "block " << x << "," << y;
                            ++stitched;
                        }
                        if (auto p = other->PointAfterChainStart(chain.points.back())) {
                            EXPECT_EQ(chain.ghostNext, p) << "block " << x << "," << y;
                            ++stitched;
                        }
                    }
            }
        }
    }
    return stitched;
}

// True when `p` lies inside the block's soil (outer outlines count +1, holes -1).
inline bool InSoil(const DestructibleBlock& block, engine::Vec2 p) {
    const ClipperLib::IntPoint q = VectorExtensions::ToIntPoint(p);
    int winding = 0;
    for (const auto& path : block.Polygons())
        if (ClipperLib::PointInPolygon(q, path) == 1) winding += ClipperLib::Orientation(path) ? 1 : -1;
    return winding > 0;
}

// The side of the block's seam box (a SimplificationUtility::MaskOf bit) that both points lie on,
// or 0. Points are floats converted from fixed point: half a unit of slack.
inline int SharedSide(engine::Vec2 p, engine::Vec2 q, const SimplificationUtility::Bounds& b) {
    auto on = [](float v, ClipperLib::cInt side) { return std::abs(double(v) * 1e5 - double(side)) < 0.5; };
    if (on(p.x, b.LowerPoint.X) && on(q.x, b.LowerPoint.X)) return 1;
    if (on(p.x, b.UpperPoint.X) && on(q.x, b.UpperPoint.X)) return 2;
    if (on(p.y, b.LowerPoint.Y) && on(q.y, b.LowerPoint.Y)) return 4;
    if (on(p.y, b.UpperPoint.Y) && on(q.y, b.UpperPoint.Y)) return 8;
    return 0;
}

// Unit step from a block across its side `side`.
inline engine::Vec2 Across(int side) {
    return side == 1   ? engine::Vec2{-1, 0}
           : side == 2 ? engine::Vec2{1, 0}
           : side == 4 ? engine::Vec2{0, -1}
                       : engine::Vec2{0, 1};
}

// Checks that no collider edge lies on a shared side where the neighbour's soil lies against it
// (tested just across the edge's midpoint), and that every outline edge on a shared side with no
// soil across its midpoint carries a collider there, with the air on its right. Returns how many
// such bare seam edges were found.
inline int ExpectCollidersOnBareSeamsOnly(const TerrainWorld& world) {
    constexpr float kJustAcross = 1e-4f;
    // Thinned collider chains stray from the outline by less than their shortest edge.
    constexpr float kThinning = 1.5f * DestructibleBlock::kMinColliderEdge;
    const ClippableTerrain& terrain = *world.terrain;
    int bare = 0;
    for (int x = 0; x < terrain.ResolutionX(); ++x) {
        for (int y = 0; y < terrain.ResolutionY(); ++y) {
            const DestructibleBlock& block = world.Block(x, y);
            auto neighbour = [&](int side) {
                const engine::Vec2 d = Across(side);
                return terrain.BlockAt(x + int(d.x), y + int(d.y));
            };
            for (const engine::EdgeCollider2D* collider : block.Colliders()) {
                const auto& points = collider->Points();
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    const int side = SharedSide(points[i], points[i + 1], block.GetBounds());
                    if (side == 0 || neighbour(side) == nullptr) continue;
                    const engine::Vec2 across = (points[i] + points[i + 1]) / 2.0f + Across(side) * kJustAcross;
                    EXPECT_FALSE(InSoil(*neighbour(side), across))
                        << "collider inside the soil on the seam of block " << x << "," << y << " at (" << across.x
                        << ", " << across.y << ")";
                }
            }
            for (const auto& path : block.Polygons()) {
                for (std::size_t i = 0; i < path.size(); ++i) {
                    const engine::Vec2 a = VectorExtensions::ToVector2(path[i]);
                    const engine::Vec2 b = VectorExtensions::ToVector2(path[(i + 1) % path.size()]);
                    const int side = SharedSide(a, b, block.GetBounds());
                    if (side == 0 || neighbour(side) == nullptr || (b - a).Magnitude() < 4 * kThinning) continue;
                    const engine::Vec2 middle = (a + b) / 2.0f;
                    if (InSoil(*neighbour(side), middle + Across(side) * kJustAcross)) continue;
                    ++bare;
                    bool carried = false;
                    for (const engine::EdgeCollider2D* collider : block.Colliders()) {
                        const auto& points = collider->Points();
                        for (std::size_t k = 0; k + 1 < points.size() && !carried; ++k) {
                            const engine::Vec2 p = points[k], ab = points[k + 1] - p;
                            const float t =
                                std::clamp(engine::Vec2::Dot(middle - p, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
                            const engine::Vec2 right = engine::Vec2{ab.y, -ab.x} / ab.Magnitude();
                            carried = (p + ab * t - middle).Magnitude() < kThinning &&
                                      engine::Vec2::Dot(right, Across(side)) > 0.9f;
                        }
                    }
                    EXPECT_TRUE(carried) << "bare seam edge without a collider, block " << x << "," << y << " at ("
                                         << middle.x << ", " << middle.y << ")";
                }
            }
        }
    }
    return bare;
}
