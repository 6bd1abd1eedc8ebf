#pragma once
// Assertions over a whole terrain, shared by the grid tests.
#include <gtest/gtest.h>

#include "TerrainWorld.h"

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
