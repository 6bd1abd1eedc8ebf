#pragma once
// Whether soil covers a world point: the point lies inside an odd number of the outlines of the
// block under it (a block's outlines are its soil and the holes in it).
#include <cmath>

#include "engine/math/Vec2.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/VectorExtensions.h"

inline bool SoilAt(const ClippableTerrain& terrain, engine::Vec2 world, float blockSize) {
    const engine::Vec2 p = world - terrain.GetPosition();
    const DestructibleBlock* block = terrain.BlockAt(static_cast<int>(std::floor(p.x / blockSize)),
                                                     static_cast<int>(std::floor(p.y / blockSize)));
    if (!block)
        return false;
    int containing = 0;
    for (const ClipperLib::Path& outline : block->Polygons())
        containing += ClipperLib::PointInPolygon(VectorExtensions::ToIntPoint(p), outline) != 0 ? 1 : 0;
    return containing % 2 == 1;
}
