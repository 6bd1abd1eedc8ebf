#pragma once
// A clip shape placed in the world: Init captures its current placement relative to a terrain.
// Callers run Init immediately before ClippableTerrain::ExecuteClip.
#include "engine/math/Vec2.h"
#include "terrain/IClip.h"

class IClipInitializable : public IClip {
public:
    virtual void Init(engine::Vec2 terrainPosition) = 0;
};
