#pragma once
// Assertions over a whole terrain, shared by the grid tests.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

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
                        if (other == nullptr || other == &block)
                            continue;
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
        if (ClipperLib::PointInPolygon(q, path) == 1)
            winding += ClipperLib::Orientation(path) ? 1 : -1;
    return winding > 0;
}

// The side of the block's seam box (a SimplificationUtility::MaskOf bit) that both points lie on,
// or 0. Points are floats converted from fixed point: half a unit of slack.
inline int SharedSide(engine::Vec2 p, engine::Vec2 q, const SimplificationUtility::Bounds& b) {
    auto on = [](float v, ClipperLib::cInt side) { return std::abs(double(v) * 1e5 - double(side)) < 0.5; };
    if (on(p.x, b.LowerPoint.X) && on(q.x, b.LowerPoint.X))
        return 1;
    if (on(p.x, b.UpperPoint.X) && on(q.x, b.UpperPoint.X))
        return 2;
    if (on(p.y, b.LowerPoint.Y) && on(q.y, b.LowerPoint.Y))
        return 4;
    if (on(p.y, b.UpperPoint.Y) && on(q.y, b.UpperPoint.Y))
        return 8;
    return 0;
}

// Unit step from a block across its side `side`.
inline engine::Vec2 Across(int side) {
    return side == 1   ? engine::Vec2{-1, 0}
           : side == 2 ? engine::Vec2{1, 0}
           : side == 4 ? engine::Vec2{0, -1}
                       : engine::Vec2{0, 1};
}

// Checks that no collider edge lies on a shared side with the neighbour's soil on its air side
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
                    if (side == 0 || neighbour(side) == nullptr)
                        continue;
                    // A strip thinner than the collider spacing folds onto the side with the air
                    // on this block's side: the neighbour's soil then lies behind the collider.
                    const engine::Vec2 ab = points[i + 1] - points[i];
                    if (engine::Vec2::Dot(engine::Vec2{ab.y, -ab.x}, Across(side)) <= 0)
                        continue;
                    const engine::Vec2 across =
                        (points[i] + points[i + 1]) / 2.0f + Across(side) * kJustAcross;
                    EXPECT_FALSE(InSoil(*neighbour(side), across))
                        << "collider inside the soil on the seam of block " << x << "," << y << " at ("
                        << across.x << ", " << across.y << ")";
                }
            }
            for (const auto& path : block.Polygons()) {
                for (std::size_t i = 0; i < path.size(); ++i) {
                    const engine::Vec2 a = VectorExtensions::ToVector2(path[i]);
                    const engine::Vec2 b = VectorExtensions::ToVector2(path[(i + 1) % path.size()]);
                    const int side = SharedSide(a, b, block.GetBounds());
                    if (side == 0 || neighbour(side) == nullptr || (b - a).Magnitude() < 4 * kThinning)
                        continue;
                    const engine::Vec2 middle = (a + b) / 2.0f;
                    if (InSoil(*neighbour(side), middle + Across(side) * kJustAcross))
                        continue;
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
                    EXPECT_TRUE(carried) << "bare seam edge without a collider, block " << x << "," << y
                                         << " at (" << middle.x << ", " << middle.y << ")";
                }
            }
        }
    }
    return bare;
}

// A face of the soil toward the air that has no collider on either side of the seam.
struct BareFace {
    int x = 0, y = 0;      // the block whose outline holds it
    engine::Vec2 from, to; // the outline edge
    bool operator==(const BareFace&) const = default;
};

// Blocks x0..x1 by y0..y1, inclusive; the whole grid by default.
struct BlockRange {
    int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
};

// Every outline edge at least `minLength` long whose outside (just right of its middle) is air in
// every block is a face toward the air: a collider of its block or of a block beside it must run
// within the thinning's reach of its middle with the air on its right. Returns the faces of the
// blocks in `range` without one, and counts the faces checked in `checked` when given.
inline std::vector<BareFace> FacesWithoutCollider(const TerrainWorld& world, BlockRange range = {},
                                                  float minLength = 0.05f, int* checked = nullptr) {
    constexpr float kJustOutside = 1e-4f;
    constexpr float kReach = 1.5f * DestructibleBlock::kMinColliderEdge;
    const ClippableTerrain& terrain = *world.terrain;
    std::vector<BareFace> missing;
    auto soilAt = [&](int x, int y, engine::Vec2 p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (const DestructibleBlock* b = terrain.BlockAt(x + dx, y + dy); b && InSoil(*b, p))
                    return true;
        return false;
    };
    auto carried = [&](int x, int y, engine::Vec2 middle, engine::Vec2 air) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const DestructibleBlock* b = terrain.BlockAt(x + dx, y + dy);
                if (b == nullptr)
                    continue;
                for (const engine::EdgeCollider2D* collider : b->Colliders()) {
                    const auto& points = collider->Points();
                    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                        const engine::Vec2 p = points[k], ab = points[k + 1] - p;
                        if (ab.SqrMagnitude() == 0)
                            continue;
                        const float t =
                            std::clamp(engine::Vec2::Dot(middle - p, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
                        const engine::Vec2 right = engine::Vec2{ab.y, -ab.x} / ab.Magnitude();
                        if ((p + ab * t - middle).Magnitude() < kReach && engine::Vec2::Dot(right, air) > 0)
                            return true;
                    }
                }
            }
        return false;
    };
    for (int x = std::max(0, range.x0); x <= std::min(terrain.ResolutionX() - 1, range.x1); ++x)
        for (int y = std::max(0, range.y0); y <= std::min(terrain.ResolutionY() - 1, range.y1); ++y)
            for (const auto& path : world.Block(x, y).Polygons())
                for (std::size_t i = 0; i < path.size(); ++i) {
                    const engine::Vec2 a = VectorExtensions::ToVector2(path[i]);
                    const engine::Vec2 b = VectorExtensions::ToVector2(path[(i + 1) % path.size()]);
                    const float length = (b - a).Magnitude();
                    if (length < minLength)
                        continue;
                    const engine::Vec2 air = engine::Vec2{b.y - a.y, a.x - b.x} / length;
                    const engine::Vec2 middle = (a + b) / 2.0f;
                    if (soilAt(x, y, middle + air * kJustOutside))
                        continue;
                    if (checked)
                        ++*checked;
                    if (!carried(x, y, middle, air))
                        missing.push_back({x, y, a, b});
                }
    return missing;
}

inline std::ostream& operator<<(std::ostream& out, const BareFace& f) {
    return out << "block " << f.x << "," << f.y << " face (" << f.from.x << ", " << f.from.y << ") -> ("
               << f.to.x << ", " << f.to.y << ")";
}

// Checks that two terrains of the same size hold the same soil: outlines, meshes, chains with their
// ghost vertices and colliders, grass, and as many colliders and tufts handed out.
inline void ExpectSameSoil(const TerrainWorld& got, const TerrainWorld& want, const char* label) {
    const ClippableTerrain& terrain = *want.terrain;
    for (int x = 0; x < terrain.ResolutionX(); ++x) {
        for (int y = 0; y < terrain.ResolutionY(); ++y) {
            const DestructibleBlock& g = got.Block(x, y);
            const DestructibleBlock& w = want.Block(x, y);
            SCOPED_TRACE(::testing::Message() << label << " block " << x << "," << y);
            EXPECT_EQ(g.Polygons(), w.Polygons());
            EXPECT_EQ(g.GetMesh()->vertices, w.GetMesh()->vertices);
            EXPECT_EQ(g.GetMesh()->triangles, w.GetMesh()->triangles);
            ASSERT_EQ(g.ChainCount(), w.ChainCount());
            for (std::size_t i = 0; i < g.ChainCount(); ++i) {
                const auto gc = g.GetChain(i), wc = w.GetChain(i);
                EXPECT_TRUE(
                    std::equal(gc.points.begin(), gc.points.end(), wc.points.begin(), wc.points.end()));
                EXPECT_EQ(gc.ghostPrev, wc.ghostPrev);
                EXPECT_EQ(gc.ghostNext, wc.ghostNext);
                ASSERT_NE(gc.collider, nullptr);
                EXPECT_EQ(gc.collider->Points(), wc.collider->Points());
            }
            ASSERT_EQ(g.Bushes().size(), w.Bushes().size());
            for (std::size_t i = 0; i < g.Bushes().size(); ++i)
                EXPECT_EQ(g.Bushes()[i]->Position(), w.Bushes()[i]->Position());
        }
    }
    EXPECT_EQ(got.edges.Pooled().Count(), want.edges.Pooled().Count()) << label;
    EXPECT_EQ(got.grass.Pooled().Count(), want.grass.Pooled().Count()) << label;
}
